# The test of the enumeration-number check: on a tree that writes bare numbers for enumeration
# values in each way it refuses, it must fail and name each line, and pass the rest.
# Run as a script: cmake -DIC_CHECK=<CheckQmlEnumNumbers.cmake> -DIC_TREE=<tree> -P ...
execute_process(COMMAND ${CMAKE_COMMAND} -DIC_ROOT=${IC_TREE} -P ${IC_CHECK} RESULT_VARIABLE _rc
                OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
set(_text "${_out}${_err}")
string(REGEX REPLACE "[ \n]+" " " _text "${_text}")
if(_rc EQUAL 0)
  message(FATAL_ERROR "the check passed bare enumeration numbers:\n${_text}")
endif()
foreach(_expected IN ITEMS
        "qml/voder/Cells.qml:7: a bare number for mode"
        "qml/voder/Cells.qml:8: a bare number for mode"
        "qml/voder/Cells.qml:13: a bare number for roleValue"
        "qml/voder/Cells.qml:17: a bare number for mode"
        "qml/voder/Cells.qml:18: a bare number for mode"
        "tests/qml/fakes/FakeModel.qml:5: a bare number for visualType"
        "tests/qml/fakes/FakeModel.qml:7: a bare number for mode")
  string(FIND "${_text}" "${_expected}" _at)
  if(_at EQUAL -1)
    message(FATAL_ERROR "the check did not say: ${_expected}\nIt said:\n${_text}")
  endif()
endforeach()
# A number that is a number, a comment, a named value and an allowed line pass; a file's own
# declaration of a number property is not a binding of a native one.
foreach(_allowed IN ITEMS "Cells.qml:4:" "Cells.qml:6:" "Cells.qml:9:" "Cells.qml:10:" "Cells.qml:14:"
                          "Cells.qml:19:" "FakeModel.qml:4:" "FakeModel.qml:6:")
  string(FIND "${_text}" "${_allowed}" _at)
  if(NOT _at EQUAL -1)
    message(FATAL_ERROR "the check refused a line it allows (${_allowed}):\n${_text}")
  endif()
endforeach()
message(STATUS "enumeration-number check: each bare number named")
