# The QML modules: one folder under qml/ per module, each compiled into the target that holds its
# native types, and the checks every QML file of the project passes.

# ic_add_qml_module(<target> URI <uri> FOLDER <folder> [DEPENDENCIES <uris...>])
# Makes <target> the module <uri>: every .qml file under <folder>, subfolders included, is a type
# named after its file (a file holding "pragma Singleton" a singleton), and every image a resource.
# Each lands at ":/qt/qml/<uri as a path>/qml/<its path in the folder>", so Main.qml of qml/voder
# is "qrc:/qt/qml/voder/gui/qml/Main.qml"; the engine finds the modules under "qrc:/qt/qml". The
# module's qmldir, type description and file copies go to <build>/qmlmodules for qmlcachegen and
# qmllint. The native types of <target> declared with QML_ELEMENT join the module; a static module
# registers them with qml_register_types_<uri with underscores>().
function(ic_add_qml_module target)
  cmake_parse_arguments(ARG "" "URI;FOLDER" "DEPENDENCIES" ${ARGN})
  string(REPLACE "." "/" _path ${ARG_URI})
  set(_qml)
  set(_resources)
  if(EXISTS ${ARG_FOLDER})
    file(GLOB_RECURSE _files RELATIVE ${ARG_FOLDER} CONFIGURE_DEPENDS ${ARG_FOLDER}/*)
    list(SORT _files)
    foreach(_file IN LISTS _files)
      set(_abs ${ARG_FOLDER}/${_file})
      if(_file MATCHES "\\.qml$")
        file(STRINGS ${_abs} _singleton REGEX "^pragma Singleton")
        if(_singleton)
          set_source_files_properties(${_abs} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
        endif()
        list(APPEND _qml ${_abs})
      elseif(_file MATCHES "\\.(png|svg|ico)$")
        list(APPEND _resources ${_abs})
      else()
        continue()
      endif()
      set_source_files_properties(${_abs} PROPERTIES QT_RESOURCE_ALIAS qml/${_file})
    endforeach()
  endif()
  qt_add_qml_module(${target}
    URI ${ARG_URI}
    VERSION 1.0
    NO_PLUGIN
    RESOURCE_PREFIX /qt/qml
    OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/qmlmodules/${_path}
    IMPORT_PATH ${PROJECT_BINARY_DIR}/qmlmodules
    DEPENDENCIES QtQuick ${ARG_DEPENDENCIES}
    QML_FILES ${_qml}
    RESOURCES ${_resources})
  # The C++ that qmlcachegen writes is Qt's, not ours: our warning flags stay off it.
  get_target_property(_sources ${target} SOURCES)
  foreach(_source IN LISTS _sources)
    if(_source MATCHES "/\\.rcc/qmlcache/")
      set_source_files_properties(${_source} PROPERTIES COMPILE_OPTIONS -w)
    endif()
  endforeach()
endfunction()

# qmllint over every QML file of qml/ and tests/qml, one test per folder, against the modules the
# build describes. The settings are the tree's .qmllint.ini: unqualified access is expected (the
# screens reach the native objects as context properties); every other finding fails the test.
function(ic_add_qml_lint_tests)
  find_program(IC_QMLLINT qmllint PATHS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} /usr/lib/qt6/bin REQUIRED)
  foreach(_folder IN ITEMS qml/voder qml/tolvane_common qml/qt_common tests/qml)
    file(GLOB_RECURSE _files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${_folder}/*.qml)
    if(NOT _files)
      continue()
    endif()
    string(REPLACE "/" "." _name ${_folder})
    add_test(NAME QmlLint.${_name} COMMAND ${IC_QMLLINT} -I ${PROJECT_BINARY_DIR}/qmlmodules ${_files}
             WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(QmlLint.${_name} PROPERTIES TIMEOUT 300)
  endforeach()
endfunction()
