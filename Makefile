# The two commands of the README, and a few more. Each installs what is missing first.
PRESET ?= release
ARGS ?=
JOBS ?= $(shell scripts/build-jobs)

.PHONY: deps configure build run test asan bench clean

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

bench: build
	@scripts/run-benchmarks build/$(PRESET)

clean:
	rm -rf build
