# A bare number where QML means an enumeration value, refused: a renumbered enumeration would
# otherwise pick the wrong delegate or branch without any error. Checked in every .qml file under
# qml/ and tests/qml/:
#   - `roleValue: N` (delegate choices here always choose by a kind);
#   - `name === N`, `name !== N` (also == and !=, either side) where `name` holds an enumeration;
#   - the bindings `name: N`, `name: c ? N : M` and the assignments `name = N`, `name = c ? N : M`
#     of such a name (a QML file's own `property int name: N` declares a number, not checked).
# A name holds an enumeration when a native header declares it a Q_PROPERTY of a Q_ENUM type, or
# when it is one of the model roles and QML properties listed below. True numbers that match go
# into the allow-list (cmake/QmlEnumNumbersAllow.txt): "<file or *> <text found in the line>", each
# with its reason.
# Run as a script: cmake -DIC_ROOT=<source tree> -P CheckQmlEnumNumbers.cmake
cmake_policy(SET CMP0007 NEW)
if(NOT IC_ROOT)
  message(FATAL_ERROR "CheckQmlEnumNumbers: IC_ROOT (the source tree) is not set")
endif()

# Roles and QML properties whose values are enumeration values but which no header types so.
set(_names visualType selectorVisualType deviceHasRtpStreamInfo _info param conditionFilter)

file(GLOB_RECURSE _headers LIST_DIRECTORIES false "${IC_ROOT}/src/*.h")
set(_enums)
set(_props)
foreach(_h IN LISTS _headers)
  file(STRINGS "${_h}" _lines REGEX "Q_ENUM|Q_PROPERTY")
  foreach(_l IN LISTS _lines)
    if(_l MATCHES "Q_ENUM(_NS)?\\(([A-Za-z0-9_]+)\\)")
      list(APPEND _enums "${CMAKE_MATCH_2}")
    elseif(_l MATCHES "Q_PROPERTY\\([ ]*([A-Za-z0-9_:]+)[ ]+([A-Za-z0-9_]+)")
      list(APPEND _props "${CMAKE_MATCH_1}|${CMAKE_MATCH_2}")
    endif()
  endforeach()
endforeach()
foreach(_p IN LISTS _props)
  string(REPLACE "|" ";" _p "${_p}")
  list(GET _p 0 _type)
  list(GET _p 1 _name)
  string(REGEX REPLACE "^.*::" "" _type "${_type}")
  list(FIND _enums "${_type}" _at)
  if(NOT _at EQUAL -1)
    list(APPEND _names "${_name}")
  endif()
endforeach()
list(REMOVE_DUPLICATES _names)

set(_allowed)
if(EXISTS "${IC_ROOT}/cmake/QmlEnumNumbersAllow.txt")
  file(READ "${IC_ROOT}/cmake/QmlEnumNumbersAllow.txt" _allow)
  string(REGEX REPLACE "[][;\\]" "," _allow "${_allow}")
  string(REPLACE "\n" ";" _allow "${_allow}")
  foreach(_a IN LISTS _allow)
    string(STRIP "${_a}" _a)
    if(_a AND NOT _a MATCHES "^#")
      list(APPEND _allowed "${_a}")
    endif()
  endforeach()
endif()

set(_num "-?[0-9]+")
# A binding of an object's property: "name: ..." at the start of a line.
set(_bind "^[ \t]*([A-Za-z0-9_]+\\.)*")
set(_errors)
# The program's files and the stand-ins the tests put in its place; a test's own table of cases
# may spell the values it feeds a stand-in.
file(GLOB_RECURSE _files LIST_DIRECTORIES false RELATIVE "${IC_ROOT}" "${IC_ROOT}/qml/*.qml"
     "${IC_ROOT}/tests/qml/fakes/*.qml" "${IC_ROOT}/tests/qml/Fake*.qml" "${IC_ROOT}/tests/qml/*AppWindow.qml")
list(SORT _files)
foreach(_f IN LISTS _files)
  # Read as lines; what would split or bracket a CMake list becomes a comma.
  file(READ "${IC_ROOT}/${_f}" _lines)
  string(REGEX REPLACE "[][;\\]" "," _lines "${_lines}")
  string(REPLACE "\n" ";" _lines "${_lines}")
  set(_n 0)
  foreach(_l IN LISTS _lines)
    math(EXPR _n "${_n} + 1")
    # Comments say what a number means; only code counts.
    string(REGEX REPLACE "(^|[ \t])//.*$" "" _code "${_l}")
    set(_hit "")
    if(_code MATCHES "(^|[^A-Za-z0-9_])roleValue[ ]*:[ ]*${_num}")
      set(_hit "roleValue")
    else()
      foreach(_name IN LISTS _names)
        set(_id "(^|[^A-Za-z0-9_])${_name}")
        if(_code MATCHES "${_id}[ ]*[!=]==?[ ]*${_num}"
           OR _code MATCHES "${_num}[ ]*[!=]==?[ ]*([A-Za-z0-9_]+\\.)*${_name}([^A-Za-z0-9_]|$)"
           OR _code MATCHES "${_bind}${_name}[ ]*:[ ]*(${_num}|[^,]*\\?[ ]*${_num}[ ]*:[ ]*${_num})[ ]*(,|$)"
           OR _code MATCHES "${_id}[ ]*=[ ]*(${_num}|[^=,][^,]*\\?[ ]*${_num}[ ]*:[ ]*${_num})[ ]*(,|$)")
          set(_hit "${_name}")
          break()
        endif()
      endforeach()
    endif()
    if(_hit)
      string(STRIP "${_l}" _text)
      set(_ok FALSE)
      foreach(_a IN LISTS _allowed)
        string(REGEX MATCH "^([^ ]+) (.*)$" _m "${_a}")
        if((CMAKE_MATCH_1 STREQUAL "*" OR CMAKE_MATCH_1 STREQUAL _f))
          string(FIND "${_code}" "${CMAKE_MATCH_2}" _at)
          if(NOT _at EQUAL -1)
            set(_ok TRUE)
            break()
          endif()
        endif()
      endforeach()
      if(NOT _ok)
        list(APPEND _errors "${_f}:${_n}: a bare number for ${_hit}: ${_text}")
      endif()
    endif()
  endforeach()
endforeach()

if(_errors)
  list(JOIN _errors "\n" _text)
  message(FATAL_ERROR "Bare numbers where QML means an enumeration value (name the value, or add the line "
                      "to cmake/QmlEnumNumbersAllow.txt with the reason):\n${_text}")
endif()
list(LENGTH _files _count)
message(STATUS "QML enumeration numbers: ${_count} files clean")
