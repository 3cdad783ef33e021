# The test of the layering check: run on a tree that breaks the rule in three ways, it must fail
# and name each of them. Run as a script: cmake -DIC_CHECK=<CheckLayering.cmake> -DIC_TREE=<tree> -P ...
execute_process(COMMAND ${CMAKE_COMMAND} -DIC_ROOT=${IC_TREE} -P ${IC_CHECK} RESULT_VARIABLE _rc
                OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
set(_text "${_out}${_err}")
if(_rc EQUAL 0)
  message(FATAL_ERROR "the check passed a tree that breaks the layering rule:\n${_text}")
endif()
foreach(_expected IN ITEMS
        "src/base/UsesCore.h includes \"core/...\": base may use only the folders above it"
        "tests/base/UsesCoreToo.h includes \"core/...\": base may use only the folders above it"
        "src/extra is not in the architecture table of README.md")
  string(FIND "${_text}" "${_expected}" _at)
  if(_at EQUAL -1)
    message(FATAL_ERROR "the check did not say: ${_expected}\nIt said:\n${_text}")
  endif()
endforeach()
string(FIND "${_text}" "UsesBase.h" _at)
if(NOT _at EQUAL -1)
  message(FATAL_ERROR "the check refused an include of a folder above:\n${_text}")
endif()
message(STATUS "layering check: each broken rule named")
