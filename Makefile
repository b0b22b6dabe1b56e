# The two commands of the README, and a few more. Each installs what is missing first.
PRESET ?= release
ARGS ?=
FUZZ_SECONDS ?= 20
KILLS ?= 300
JOBS ?= $(shell scripts/build-jobs)

.PHONY: deps configure build run test asan bench fuzz kills languages soak clean

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	./build/$(PRESET)/src/dorvel $(ARGS)

test: build
	@ctest --preset $(PRESET)

asan:
	@$(MAKE) --no-print-directory test PRESET=asan

# Coverage-guided runs of every fuzz target under clang's libFuzzer, FUZZ_SECONDS each (20 by
# default; findings are kept in build/fuzz/fuzz-findings).
fuzz:
	@scripts/install-deps fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) --target fuzz_targets
	@FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --preset fuzz

# The long soak of random play, under the sanitizers: SOAK_SEEDS seeds (a count or a list),
# SOAK_MINUTES of play each, SOAK_JOBS at once (see scripts/soak).
soak:
	@$(MAKE) --no-print-directory configure PRESET=asan
	@cmake --build --preset asan -j $(JOBS) --target dorvel_soak
	@scripts/soak build/asan/tests/e2e/soak/runner/dorvel_soak

# The game killed KILLS times at random moments and restarted on the same data folder; prints the
# kills, restarts, states checked and any lost or disagreeing save with its seed, and apart from
# them any run in which the player program itself failed to play (a fault of the test's own).
kills: build
	@SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy MESA_GLES_VERSION_OVERRIDE=3.0 LP_NUM_THREADS=2 \
		KILLS=$(KILLS) build/$(PRESET)/tests/e2e/kill/test_e2e_kill --gtest_brief=1

# Every screen and overlay in French and in English, as the suite walks them, with frames large
# enough to read, kept as build/<preset>/test-output/lang_<screen>_<language>.png.
languages: build
	@SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy MESA_GLES_VERSION_OVERRIDE=3.0 LP_NUM_THREADS=2 \
	  DORVEL_TEST_OUTPUT=$(CURDIR)/build/$(PRESET)/test-output DORVEL_READABLE_FRAMES=1 \
	  ./build/$(PRESET)/tests/e2e/languages/test_e2e_languages --gtest_brief=1

bench: build
	@scripts/run-benchmarks build/$(PRESET)

clean:
	rm -rf build
