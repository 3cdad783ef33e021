# Warnings, sanitizers and the fuzzing build for every target of the project.
#
# IC_WERROR     warnings are errors (default ON). Third-party headers come from imported targets
#               and system folders, so they are system includes and never warn.
# IC_SANITIZE   "" (none), "address" (AddressSanitizer with UndefinedBehaviorSanitizer) or
#               "thread" (ThreadSanitizer); `make test-asan` and `make test-tsan` set it.
# IC_DEBUG_INFO debug information in a plain build (default ON).
# IC_FUZZERS    set (not an option) in the AddressSanitizer build under clang: every file is
#               also instrumented for libFuzzer's coverage, so the fuzz/ targets link as libFuzzer
#               programs (target "fuzzers") against the very objects the instrumented suite runs;
#               `make fuzz` builds them in build-asan (ASAN_COMPILER=clang) or in a fuzz build
#               without tests (build-fuzz).

option(IC_WERROR "Treat warnings as errors" ON)
set(IC_SANITIZE "" CACHE STRING "Sanitizer build: empty, address or thread")
set_property(CACHE IC_SANITIZE PROPERTY STRINGS "" address thread)
option(IC_DEBUG_INFO "Debug information in a plain build (CI leaves it out: it builds a fifth faster)" ON)

add_compile_options(-Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wconversion)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # Clang's -Wconversion also warns on every signed/unsigned mix, which GCC keeps apart in
  # -Wsign-conversion; both compilers check the same set.
  add_compile_options(-Wno-sign-conversion)
endif()
if(IC_WERROR)
  add_compile_options(-Werror)
endif()

# A fuzz build folder made before IC_FUZZERS still holds the old option; make fuzz sets what it needs.
unset(IC_FUZZ CACHE)
set(IC_FUZZERS OFF)
if(IC_SANITIZE STREQUAL "address")
  # -O1 with line tables only: reports keep their file and line, and an instrumented compile
  # takes half the time and memory it takes at -O2 with full debug information (also the usual
  # libFuzzer setting).
  add_compile_options(-O1 -g1)
  set(_ic_san_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${_ic_san_flags})
  add_link_options(${_ic_san_flags})
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # Coverage for libFuzzer in every file: the fuzz programs then need no build of their own.
    # Programs without libFuzzer take the sanitizer runtime's empty coverage hooks.
    add_compile_options(-fsanitize=fuzzer-no-link)
    set(IC_FUZZERS ON)
  endif()
elseif(IC_SANITIZE STREQUAL "thread")
  add_compile_options(-O1 -g1 -fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Boost.Asio's handlers use fences, which the checker cannot follow (GCC says so for every
    # handler it inlines); our own code uses sequentially consistent atomics instead.
    add_compile_options(-Wno-tsan)
  endif()
elseif(NOT IC_SANITIZE STREQUAL "")
  message(FATAL_ERROR "IC_SANITIZE must be empty, address or thread, not '${IC_SANITIZE}'")
elseif(NOT IC_DEBUG_INFO)
  add_compile_options(-g0)
endif()
# The time one test program may take (CTest's TIMEOUT): ThreadSanitizer's programs run several
# times slower than the others, most of all the REST, session and window tests beside a full suite;
# AddressSanitizer's about twice, and a QML area folder (the devices tab's) takes minutes beside a
# full suite even in the plain build.
if(IC_SANITIZE STREQUAL "thread")
  set(IC_TEST_TIMEOUT 900)
elseif(IC_SANITIZE STREQUAL "address")
  set(IC_TEST_TIMEOUT 700)
else()
  set(IC_TEST_TIMEOUT 450)
endif()
if(NOT IC_SANITIZE STREQUAL "" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC's flow analysis misreads the instrumented code of library templates (std::regex,
  # std::function) as using uninitialised members; the plain build keeps the check.
  add_compile_options(-Wno-maybe-uninitialized)
endif()

# cpprestsdk under the sanitizers. Its stream buffers are made inside its shared library, whose
# type information the undefined-behaviour checker cannot match with ours, so its vptr check
# reports every use of them: targets that use the library leave out that one check; every other
# check stays. Under the thread checker every program that uses the library gets the task
# scheduler that lets the checker see each task's hand-over to the library's threads.
function(ic_relax_vptr_check imported_target)
  if(IC_SANITIZE STREQUAL "address")
    set_property(TARGET ${imported_target} APPEND PROPERTY INTERFACE_COMPILE_OPTIONS -fno-sanitize=vptr)
  elseif(IC_SANITIZE STREQUAL "thread")
    set_property(TARGET ${imported_target} APPEND PROPERTY INTERFACE_SOURCES
                 ${PROJECT_SOURCE_DIR}/tests/sanitizers/TsanTaskScheduler.cpp)
  endif()
endfunction()

# Parallel jobs bounded by memory as well as by cores: the larger Qt and cpprestsdk units peak
# near 1.4 GiB (plain at -O2 with debug information, or instrumented at -O1), so `-j $(nproc)`
# alone could run a small machine out of memory. Each compile or link takes a slot of its pool; the pools fit the memory free at
# configure time. IC_COMPILE_JOB_MIB / IC_LINK_JOB_MIB change what one job is allowed.
if(NOT IC_SANITIZE STREQUAL "")
  set(_ic_compile_mib 1536)
  set(_ic_link_mib 4096)
else()
  set(_ic_compile_mib 1536)
  set(_ic_link_mib 3072)
endif()
set(IC_COMPILE_JOB_MIB ${_ic_compile_mib} CACHE STRING "Memory one compile job may take (MiB)")
set(IC_LINK_JOB_MIB ${_ic_link_mib} CACHE STRING "Memory one link job may take (MiB)")
cmake_host_system_information(RESULT _ic_free_mib QUERY AVAILABLE_PHYSICAL_MEMORY)
cmake_host_system_information(RESULT _ic_cores QUERY NUMBER_OF_LOGICAL_CORES)
math(EXPR _ic_compile_jobs "${_ic_free_mib} / ${IC_COMPILE_JOB_MIB}")
math(EXPR _ic_link_jobs "${_ic_free_mib} / ${IC_LINK_JOB_MIB}")
foreach(_ic_pool _ic_compile_jobs _ic_link_jobs)
  if(${_ic_pool} LESS 1)
    set(${_ic_pool} 1)
  elseif(${_ic_pool} GREATER _ic_cores)
    set(${_ic_pool} ${_ic_cores})
  endif()
endforeach()
set_property(GLOBAL PROPERTY JOB_POOLS ic_compile=${_ic_compile_jobs} ic_link=${_ic_link_jobs})
set(CMAKE_JOB_POOL_COMPILE ic_compile)
set(CMAKE_JOB_POOL_LINK ic_link)
message(STATUS "Build jobs: ${_ic_compile_jobs} compiling, ${_ic_link_jobs} linking (${_ic_free_mib} MiB free)")
