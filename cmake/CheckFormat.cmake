# The code layout, checked: every C++ file of the tree as .clang-format lays it out. Run as a
# script: cmake -DIC_ROOT=<source tree> [-DIC_CLANG_FORMAT=<program>] -P CheckFormat.cmake
if(NOT IC_ROOT)
  message(FATAL_ERROR "CheckFormat: IC_ROOT (the source tree) is not set")
endif()
if(NOT IC_CLANG_FORMAT)
  find_program(IC_CLANG_FORMAT clang-format REQUIRED)
endif()
set(_files)
foreach(_folder IN ITEMS src tests bench fuzz qml)
  file(GLOB_RECURSE _found "${IC_ROOT}/${_folder}/*.h" "${IC_ROOT}/${_folder}/*.hpp" "${IC_ROOT}/${_folder}/*.cpp"
       "${IC_ROOT}/${_folder}/*.c")
  list(APPEND _files ${_found})
endforeach()
list(SORT _files)
execute_process(COMMAND "${IC_CLANG_FORMAT}" --dry-run --Werror ${_files} RESULT_VARIABLE _rc
                OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  string(REGEX MATCHALL "[^\n]*: error: code should be clang-formatted[^\n]*" _where "${_err}")
  list(JOIN _where "\n  " _text)
  message(FATAL_ERROR "Files not laid out as .clang-format says (run clang-format -i on them):\n  ${_text}")
endif()
list(LENGTH _files _count)
message(STATUS "layout: ${_count} files as .clang-format lays them out")
