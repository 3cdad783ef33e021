# The layering rule (README.md, Architecture) is checked before any library is compiled: a
# folder that includes a folder below it fails the build.
add_custom_target(ic_layering
  COMMAND ${CMAKE_COMMAND} -DIC_ROOT=${PROJECT_SOURCE_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/CheckLayering.cmake
  COMMENT "Checking the layering rule" VERBATIM)

# ic_add_library(<folder> [DEPS <targets...>])
# One static library per folder under src/: every .cpp of the folder, target ic_<folder>.
# Includes are written from src/, e.g. #include "base/ErrInfo.h".
# ic_exclude_sublibraries(<list variable>)
# Drops the files of subfolders with a CMakeLists.txt of their own: each is a target of its own.
macro(ic_exclude_sublibraries _var)
  file(GLOB_RECURSE _ic_subs CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(_ic_sub IN LISTS _ic_subs)
    get_filename_component(_ic_dir "${_ic_sub}" DIRECTORY)
    list(FILTER ${_var} EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${_ic_dir}/")
  endforeach()
endmacro()

function(ic_add_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  ic_exclude_sublibraries(_srcs)
  add_library(ic_${folder} STATIC ${_srcs})
  target_include_directories(ic_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(ic_${folder} PUBLIC ${ARG_DEPS})
  add_dependencies(ic_${folder} ic_layering)
endfunction()

# A test program's connections to the console's default ports go through the guard of
# tests/support/PortGuard.h; its connect() is exported, so that the libraries' calls reach it too.
function(ic_guard_test_ports target)
  target_link_libraries(${target} PRIVATE ic_test_port_guard)
  target_link_options(${target} PRIVATE -Wl,--export-dynamic-symbol=connect)
endfunction()

# ic_label_test_program(<label> <target>)
# A test program of a folder: its tests carry the CTest label <label> (the folder, e.g. "ui" for
# every tests/ui program), and the target tests_<label> builds the folder's programs, so that a
# run of some folders (ctest -L) builds only what it runs.
function(ic_label_test_program label target)
  if(NOT TARGET tests_${label})
    add_custom_target(tests_${label})
  endif()
  add_dependencies(tests_${label} ${target})
endfunction()

# ic_add_tests(<folder> [ENVIRONMENT] [DEPS <targets...>])
# One GoogleTest program per tests/<folder>, every .cpp in it; each test is registered with CTest
# and labelled with the top folder (ui_logs: "ui").
# ENVIRONMENT links the shared process environment of tests/support (TestEnvironment.h).
function(ic_add_tests folder)
  cmake_parse_arguments(ARG "ENVIRONMENT" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  ic_exclude_sublibraries(_srcs)
  set(_t test_${folder})
  add_executable(${_t} ${_srcs})
  target_include_directories(${_t} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${_t} PRIVATE ic_${folder} ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  ic_guard_test_ports(${_t})
  if(ARG_ENVIRONMENT)
    target_link_libraries(${_t} PRIVATE ic_test_environment)
  endif()
  string(REGEX REPLACE "_.*" "" _label ${folder})
  ic_label_test_program(${_label} ${_t})
  gtest_discover_tests(${_t} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${IC_TEST_TIMEOUT} LABELS ${_label})
endfunction()

# ic_add_bench(<name> SOURCES <files...> [DEPS <targets...>])
# Benchmarks are built with the project and run by hand (see README), never by ctest.
function(ic_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES})
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()

# The test of the layering check itself, on a tree in tests/layering that breaks the rule.
function(ic_add_layering_test)
  add_test(NAME LayeringCheck.NamesEveryBrokenRule
           COMMAND ${CMAKE_COMMAND} -DIC_CHECK=${PROJECT_SOURCE_DIR}/cmake/CheckLayering.cmake
                   -DIC_TREE=${PROJECT_SOURCE_DIR}/tests/layering/wrong -P ${PROJECT_SOURCE_DIR}/tests/layering/CheckLayeringTest.cmake)
endfunction()

# No bare number where QML means an enumeration value (cmake/CheckQmlEnumNumbers.cmake), checked
# on the tree, and the check itself on a tree in tests/qmlenums that writes them.
function(ic_add_qml_enum_number_tests)
  add_test(NAME QmlEnumNumbers.Tree
           COMMAND ${CMAKE_COMMAND} -DIC_ROOT=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/CheckQmlEnumNumbers.cmake)
  add_test(NAME QmlEnumNumbers.NamesEveryBareNumber
           COMMAND ${CMAKE_COMMAND} -DIC_CHECK=${PROJECT_SOURCE_DIR}/cmake/CheckQmlEnumNumbers.cmake
                   -DIC_TREE=${PROJECT_SOURCE_DIR}/tests/qmlenums/wrong
                   -P ${PROJECT_SOURCE_DIR}/tests/qmlenums/CheckQmlEnumNumbersTest.cmake)
endfunction()

# The layout of every C++ file (.clang-format), checked as a test.
function(ic_add_format_test)
  add_test(NAME Format.ClangFormat
           COMMAND ${CMAKE_COMMAND} -DIC_ROOT=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/CheckFormat.cmake)
  set_tests_properties(Format.ClangFormat PROPERTIES TIMEOUT 300)
endfunction()

# ic_add_fuzz(<name> DEPS <targets...>)
# fuzz/<name>.cpp defines LLVMFuzzerTestOneInput. With tests, the seed driver runs it on every
# file of fuzz/corpus/<name> and fuzz/regressions/<name> as the test Fuzz.<name>.Seeds; in the
# clang AddressSanitizer build (IC_FUZZERS) it is also the libFuzzer program fuzz_<name>, one of
# the target "fuzzers" (not built by default). Both programs link the target's one compiled copy,
# and each gets fuzz/FuzzEnvironment.cpp (the process environment in a temporary folder), which is
# the same in every program and so is compiled once, as is the seed driver.
function(ic_add_fuzz name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  if(NOT TARGET ic_fuzz_environment)
    add_library(ic_fuzz_environment OBJECT ${CMAKE_CURRENT_SOURCE_DIR}/FuzzEnvironment.cpp)
    target_link_libraries(ic_fuzz_environment PRIVATE ic_core)
  endif()
  add_library(ic_fuzz_${name} OBJECT ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
  target_link_libraries(ic_fuzz_${name} PRIVATE ${ARG_DEPS} ic_core)
  set(_objs $<TARGET_OBJECTS:ic_fuzz_${name}> $<TARGET_OBJECTS:ic_fuzz_environment>)
  if(IC_FUZZERS)
    if(NOT TARGET fuzzers)
      add_custom_target(fuzzers)
      # libFuzzer's own signal handlers save a finding's input: its programs say so to the
      # process environment, which then installs no crash handler of its own.
      add_library(ic_fuzz_own_crash_handling OBJECT ${CMAKE_CURRENT_SOURCE_DIR}/OwnCrashHandling.cpp)
    endif()
    add_executable(fuzz_${name} EXCLUDE_FROM_ALL ${_objs} $<TARGET_OBJECTS:ic_fuzz_own_crash_handling>)
    target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS} ic_core)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzzers fuzz_${name})
  endif()
  if(IC_BUILD_TESTS)
    if(NOT TARGET ic_fuzz_seed_driver)
      add_library(ic_fuzz_seed_driver OBJECT ${CMAKE_CURRENT_SOURCE_DIR}/SeedDriver.cpp)
    endif()
    add_executable(fuzz_${name}_seeds ${_objs} $<TARGET_OBJECTS:ic_fuzz_seed_driver>)
    target_link_libraries(fuzz_${name}_seeds PRIVATE ${ARG_DEPS} ic_core)
    add_test(NAME Fuzz.${name}.Seeds
             COMMAND fuzz_${name}_seeds ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name}
                     ${CMAKE_CURRENT_SOURCE_DIR}/regressions/${name})
  endif()
endfunction()

# Tests that measure real time (audio passing a device, a series of timed retries) run alone:
# beside a full parallel suite under a sanitizer they fall behind. The discovered tests exist
# only when CTest runs, so the property is set from a file CTest includes after them.
function(ic_tests_run_alone)
  set(_file ${CMAKE_CURRENT_BINARY_DIR}/run_alone.cmake)
  set(_text "")
  foreach(_t ${ARGN})
    string(APPEND _text "set_tests_properties([=[${_t}]=] PROPERTIES RUN_SERIAL TRUE)\n")
  endforeach()
  file(WRITE ${_file} "${_text}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_file})
endfunction()
