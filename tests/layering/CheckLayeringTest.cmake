# The test of the layering check: run on a tree that breaks the rule in each of its ways, it must
# fail and name each of them, and pass what the rule allows.
# Run as a script: cmake -DIC_CHECK=<CheckLayering.cmake> -DIC_TREE=<tree> -P ...
execute_process(COMMAND ${CMAKE_COMMAND} -DIC_ROOT=${IC_TREE} -P ${IC_CHECK} RESULT_VARIABLE _rc
                OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
set(_text "${_out}${_err}")
if(_rc EQUAL 0)
  message(FATAL_ERROR "the check passed a tree that breaks the layering rule:\n${_text}")
endif()
foreach(_expected IN ITEMS
        "src/base/UsesCore.h includes \"core/...\": base may use no other folder"
        "tests/base/UsesCoreToo.h includes \"core/...\": base may use no other folder"
        "src/left/UsesRight.h includes \"right/...\": left may use only core, base"
        "README.md: src/top may use `missing`, which is not a row above it"
        "qml/common/Control.qml imports voder.gui"
        "src/extra is not in the architecture table of README.md"
        "src/top/low/UsesItsFolder.h includes \"top/UsesBothSides.h\": src/top/low is a library below its folder's own files"
        "src/top/low/UsesMid.h includes \"top/mid/UsesLow.h\": src/top/low is a library below its folder's own files")
  string(FIND "${_text}" "${_expected}" _at)
  if(_at EQUAL -1)
    message(FATAL_ERROR "the check did not say: ${_expected}\nIt said:\n${_text}")
  endif()
endforeach()
foreach(_allowed IN ITEMS "UsesBase.h" "Side.h\" includes" "src/right/" "UsesBothSides.h\" includes" "qml/voder/"
                          "\"top/low/Own.h\"" "\"left/UsesRight.h\"")
  string(FIND "${_text}" "${_allowed}" _at)
  if(NOT _at EQUAL -1)
    message(FATAL_ERROR "the check refused what the rule allows (${_allowed}):\n${_text}")
  endif()
endforeach()
message(STATUS "layering check: each broken rule named")
