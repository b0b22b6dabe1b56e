# Small helpers so that each module's CMakeLists.txt is a line or two.

# Adds every folder below ROOT that has a CMakeLists.txt, shallowest first.
function(game_add_module_folders root)
  file(GLOB_RECURSE lists RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${root}/*/CMakeLists.txt
       ${CMAKE_SOURCE_DIR}/${root}/CMakeLists.txt)
  list(SORT lists)
  foreach(l IN LISTS lists)
    get_filename_component(dir ${l} DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
endfunction()

# game_module(NAME [DEPS targets...]): a static library of every .cpp below this folder, except
# those in sub-folders that are modules of their own. Headers are included as "folder/file.hpp"
# from src/.
function(game_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  _game_drop_submodule_sources(sources)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# In the sanitizer build a program unloads no library, so that the leak check at exit can name
# the system library behind each allocation it reports (see tests/lsan.supp).
function(dorvel_keep_libraries_loaded target)
  if(DORVEL_SANITIZE)
    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/keep_libraries_loaded.cpp)
  endif()
endfunction()

# game_tests(NAME [DEPS targets...] [LABELS labels...]): one GoogleTest executable of every .cpp
# below this folder, run headless by CTest.
function(game_tests name)
  cmake_parse_arguments(T "" "" "DEPS;LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  _game_drop_submodule_sources(sources)
  add_executable(${name} ${sources})
  dorvel_keep_libraries_loaded(${name})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Tests may read fixtures and authored data from the source tree.
  target_compile_definitions(${name} PRIVATE DORVEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  # The software GPU draws with a thread per processor by default; with eight test programs at
  # once that is far more threads than processors, so each draws with two.
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;MESA_GLES_VERSION_OVERRIDE=3.0;LP_NUM_THREADS=2;DORVEL_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output"
    LABELS "${T_LABELS}"
    # A safety net for a stuck program, far above what any program takes, so a busy machine
    # running the sanitizer build is not mistaken for a hang.
    TIMEOUT 1500)
endfunction()

# game_bench(NAME [DEPS targets...]): a Google Benchmark executable of every .cpp below this folder.
function(game_bench name)
  cmake_parse_arguments(B "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  _game_drop_submodule_sources(sources)
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${B_DEPS} benchmark::benchmark)
  set_property(GLOBAL APPEND PROPERTY GAME_BENCHMARKS ${name})
endfunction()

function(_game_drop_submodule_sources var)
  set(kept "")
  foreach(s IN LISTS ${var})
    file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${s})
    get_filename_component(d ${rel} DIRECTORY)
    set(own TRUE)
    while(d)
      if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/CMakeLists.txt)
        set(own FALSE)
        break()
      endif()
      get_filename_component(d ${d} DIRECTORY)
    endwhile()
    if(own)
      list(APPEND kept ${s})
    endif()
  endforeach()
  set(${var} ${kept} PARENT_SCOPE)
endfunction()
