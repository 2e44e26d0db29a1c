# Fails when a folder includes a header of a Qt module its layer may not use, or when a file other
# than model/Region.cpp includes Clipper:
#   model/, files/, routing/, output/ (the core): no Qt at all, not even QtCore (platorix-cli,
#   built from the core alone, starts without loading a Qt library);
#   editing/: no widget module (QtWidgets, QtSvgWidgets, QtOpenGLWidgets); QtGui and QtCore are
#   fine.
# The class headers of each module are read from the Qt include folder QT_INCLUDE_ROOT, so
# <QMenu> is caught as well as <QtWidgets/QMenu>, <QtWidgets> and <qmenu.h>.

set(core_modules QtCore QtGui QtWidgets QtSvg QtSvgWidgets QtPrintSupport QtOpenGL QtOpenGLWidgets)
set(editing_modules QtWidgets QtSvgWidgets QtOpenGLWidgets)

# Header names of the given modules ("QMenu", "qmenu.h", and the module names themselves).
function(module_headers out)
  set(names "")
  foreach(m ${ARGN})
    list(APPEND names ${m})
    file(GLOB _h RELATIVE ${QT_INCLUDE_ROOT}/${m} ${QT_INCLUDE_ROOT}/${m}/*)
    list(APPEND names ${_h})
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

if(NOT IS_DIRECTORY "${QT_INCLUDE_ROOT}/QtWidgets")
  message(FATAL_ERROR "Qt include folder not found: '${QT_INCLUDE_ROOT}'")
endif()
module_headers(core_headers ${core_modules})
module_headers(editing_headers ${editing_modules})

set(bad "")
# Checks every include line of the files of `dir` against the headers and modules given.
function(check_folder dir headers_var modules_var)
  file(GLOB_RECURSE _f ${ROOT}/src/${dir}/*.h ${ROOT}/src/${dir}/*.cpp)
  foreach(f ${_f})
    file(STRINGS ${f} _lines REGEX "^[ \t]*#[ \t]*include")
    foreach(l ${_lines})
      if(NOT l MATCHES "include[ \t]*[<\"]([^>\"]+)[>\"]")
        continue()
      endif()
      set(target ${CMAKE_MATCH_1})
      set(hit OFF)
      if(target MATCHES "^([A-Za-z]+)/")
        list(FIND ${modules_var} ${CMAKE_MATCH_1} _m)
        if(_m GREATER -1)
          set(hit ON)
        endif()
      else()
        list(FIND ${headers_var} ${target} _h)
        if(_h GREATER -1)
          set(hit ON)
        endif()
      endif()
      if(hit)
        list(APPEND bad "${f}: ${l}")
      endif()
    endforeach()
  endforeach()
  set(bad ${bad} PARENT_SCOPE)
endfunction()

foreach(dir model files routing output)
  check_folder(${dir} core_headers core_modules)
endforeach()
check_folder(editing editing_headers editing_modules)

file(GLOB_RECURSE _all ${ROOT}/src/*.h ${ROOT}/src/*.cpp)
foreach(f ${_all})
  if(NOT f MATCHES "/model/Region\\.cpp$")
    file(STRINGS ${f} _lines REGEX "clipper\\.hpp")
    if(_lines)
      list(APPEND bad "${f}: includes Clipper")
    endif()
  endif()
endforeach()
if(bad)
  list(JOIN bad "\n" msg)
  message(FATAL_ERROR "Layering violated:\n${msg}")
endif()
message(STATUS "layer includes clean")
