# Precompiled headers: the standard library and Qt are parsed once per library instead of once
# per file. They stay system headers, so -Wshadow, -Wconversion and the rest report on our code
# what they report without a precompiled header. Every library of the tree with enough C++ files gets one, made
# after all targets exist from the Qt modules the target links, so a new folder
# needs nothing. IC_PCH=OFF builds without them (a forgotten #include shows up that way).
#
# ccache hits on these builds only with CCACHE_SLOPPINESS=pch_defines,time_macros,
# include_file_mtime,include_file_ctime (the Makefile sets it).

option(IC_PCH "Precompiled headers for the standard library and Qt in the libraries" ON)

# A precompiled header costs about as much as compiling two files: smaller targets go without.
set(IC_PCH_MIN_SOURCES 3 CACHE STRING "C++ files a target needs before it gets a precompiled header")

set(IC_PCH_STD
    <algorithm> <array> <atomic> <chrono> <cmath> <condition_variable> <cstddef> <cstdint> <cstring>
    <deque> <exception> <filesystem> <fstream> <functional> <limits> <map> <memory> <mutex> <optional>
    <set> <sstream> <stdexcept> <string> <string_view> <thread> <type_traits> <unordered_map> <utility>
    <variant> <vector>)
set(IC_PCH_QT_Core
    <QtCore/QAbstractItemModel> <QtCore/QCoreApplication> <QtCore/QDateTime> <QtCore/QDir> <QtCore/QHash>
    <QtCore/QList> <QtCore/QMetaEnum> <QtCore/QMetaObject> <QtCore/QObject> <QtCore/QPointer>
    <QtCore/QSet> <QtCore/QString> <QtCore/QStringList> <QtCore/QTimer> <QtCore/QUrl> <QtCore/QVariant>
    <QtCore/QVariantList> <QtCore/QVariantMap>)
set(IC_PCH_QT_Gui <QtGui/QColor> <QtGui/QGuiApplication>)
set(IC_PCH_QT_Qml <QtQml/QJSEngine> <QtQml/QJSValue> <QtQml/QQmlEngine> <QtQml/qqmlregistration.h>)
set(IC_PCH_QT_Quick <QtQuick/QQuickItem> <QtQuick/QQuickWindow>)

# Every target <target> links, directly or through the libraries it links, into <out>.
function(_ic_pch_links target out)
  set(_seen ${${out}})
  set(_todo ${target})
  while(_todo)
    list(POP_FRONT _todo _t)
    if(NOT TARGET ${_t})
      continue()
    endif()
    get_target_property(_alias ${_t} ALIASED_TARGET)
    if(_alias)
      set(_t ${_alias})
    endif()
    set(_links)
    get_target_property(_imported ${_t} IMPORTED)
    if(NOT _imported)
      get_target_property(_direct ${_t} LINK_LIBRARIES)
      if(_direct)
        list(APPEND _links ${_direct})
      endif()
    endif()
    get_target_property(_iface ${_t} INTERFACE_LINK_LIBRARIES)
    if(_iface)
      list(APPEND _links ${_iface})
    endif()
    foreach(_l IN LISTS _links)
      # $<LINK_ONLY:x> names a library all the same; other expressions are options or paths.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _l "${_l}")
      if(_l MATCHES "^\\$<|^-" OR _l IN_LIST _seen)
        continue()
      endif()
      list(APPEND _seen ${_l})
      list(APPEND _todo ${_l})
    endforeach()
  endwhile()
  set(${out} ${_seen} PARENT_SCOPE)
endfunction()

function(_ic_pch_apply target)
  get_target_property(_type ${target} TYPE)
  if(NOT _type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE|OBJECT_LIBRARY)$")
    return()
  endif()
  get_target_property(_imported ${target} IMPORTED)
  get_target_property(_own ${target} PRECOMPILE_HEADERS)
  get_target_property(_reuse ${target} PRECOMPILE_HEADERS_REUSE_FROM)
  if(_imported OR _own OR _reuse)
    return()
  endif()
  # Test programs go without: there GCC 12 reports its false -Warray-bounds inside libstdc++'s
  # string concatenation once <string> comes from a precompiled header, and their compile time is
  # template instantiation rather than parsing, which a precompiled header does not save.
  get_target_property(_dir ${target} SOURCE_DIR)
  if(_dir MATCHES "^${PROJECT_SOURCE_DIR}/(tests|fuzz)(/|$)")
    return()
  endif()
  get_target_property(_sources ${target} SOURCES)
  list(FILTER _sources INCLUDE REGEX "\\.(cpp|cc|cxx)$")
  list(LENGTH _sources _count)
  if(_count LESS IC_PCH_MIN_SOURCES)
    return()
  endif()
  set(_links)
  _ic_pch_links(${target} _links)
  set(_headers ${IC_PCH_STD})
  foreach(_module IN ITEMS Core Gui Qml Quick)
    if(Qt6::${_module} IN_LIST _links)
      list(APPEND _headers ${IC_PCH_QT_${_module}})
    endif()
  endforeach()
  # A file with defines of its own (a build version, a commit) goes without: clang refuses a
  # precompiled header made under other defines.
  foreach(_source IN LISTS _sources)
    get_source_file_property(_defines ${_source} TARGET_DIRECTORY ${target} COMPILE_DEFINITIONS)
    if(_defines)
      set_source_files_properties(${_source} TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
  # C files of a mixed target go without.
  list(TRANSFORM _headers PREPEND "$<$<COMPILE_LANGUAGE:CXX>:")
  list(TRANSFORM _headers APPEND ">")
  target_precompile_headers(${target} PRIVATE ${_headers})
endfunction()

function(_ic_pch_directory dir)
  get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(_t IN LISTS _targets)
    _ic_pch_apply(${_t})
  endforeach()
  get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_d IN LISTS _subdirs)
    _ic_pch_directory(${_d})
  endforeach()
endfunction()

function(ic_apply_precompiled_headers)
  if(IC_PCH)
    _ic_pch_directory(${PROJECT_SOURCE_DIR})
  endif()
endfunction()

# Once every folder has made its targets.
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL ic_apply_precompiled_headers)
