# Checks that each floor of the application uses only its own folder and the
# floors below it, in two ways:
# - every #include of every source and header of a floor's folder, and of the
#   sources of the floor's test programs: one that climbs out of its folder
#   ("../") or names a folder above or beside it fails, whatever the include
#   path, since a path relative to the file itself would otherwise still find
#   it; below ui/, so does a widget header in any spelling (<QWidget>,
#   <QtWidgets/QWidget>, <QtWidgets>, <qwidget.h>), since Qt's include root,
#   on every floor's path, finds the spellings with the module's folder;
# - with INCLUDES_<floor> given, the floor's include path: a header of every
#   folder is looked for on it, and one of a floor above or beside it must
#   not be found.
#   cmake -DSOURCE_DIR=root [-DQT_WIDGETS_DIR=dir -DQT_GUI_DIR=dir -DQT_CORE_DIR=dir]
#         [-DTESTS_<floor>=source|source...]
#         [-DCXX=compiler -DWORK=folder -DINCLUDES_<floor>=dir|dir...] -P check-floors.cmake

# What each floor may include, from the bottom up. dsp/ stands beside the
# application's floors, below messages/, which reads recordings through it.
set(sees_dsp dsp)
set(sees_common common)
set(sees_settings ${sees_common} settings)
set(sees_decoding ${sees_settings} decoding)
set(sees_messages ${sees_settings} dsp messages)
set(sees_channels ${sees_decoding} dsp messages channels)
set(sees_ui ${sees_channels} ui)
set(sees_reference ${sees_ui} reference)
set(sees_app ${sees_reference} app)
set(floors dsp common settings decoding messages channels ui reference app)
# The floors that hold no widget.
set(widgetless dsp common settings decoding messages channels)

# The widget headers by name: those of QtWidgets that neither QtGui nor
# QtCore has as well (a few compatibility headers are in both).
set(widget_headers "")
if(DEFINED QT_WIDGETS_DIR)
  file(GLOB widget_headers LIST_DIRECTORIES false RELATIVE ${QT_WIDGETS_DIR} ${QT_WIDGETS_DIR}/*)
  foreach(other IN ITEMS ${QT_GUI_DIR} ${QT_CORE_DIR})
    file(GLOB shared LIST_DIRECTORIES false RELATIVE ${other} ${other}/*)
    if(shared)
      list(REMOVE_ITEM widget_headers ${shared})
    endif()
  endforeach()
endif()

set(wrong "")

# Every include line of the floors' own files and of their test programs.
foreach(floor IN LISTS floors)
  file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR}
       ${SOURCE_DIR}/${floor}/*.h ${SOURCE_DIR}/${floor}/*.cpp ${SOURCE_DIR}/${floor}/*.c ${SOURCE_DIR}/${floor}/*.in)
  string(REPLACE "|" ";" tests "${TESTS_${floor}}")
  foreach(test IN LISTS tests)
    file(RELATIVE_PATH test ${SOURCE_DIR} ${test})
    list(APPEND sources ${test})
  endforeach()
  list(FIND widgetless ${floor} noWidgets)
  foreach(source IN LISTS sources)
    file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" included "${line}")
      get_filename_component(name "${included}" NAME)
      list(FIND widget_headers "${name}" isWidget)
      if(included MATCHES "(^|/)\\.\\.(/|$)")
        string(APPEND wrong "  ${source} climbs out of its folder: ${included}\n")
      elseif(NOT noWidgets EQUAL -1 AND (included MATCHES "^QtWidgets(/|$)" OR NOT isWidget EQUAL -1))
        string(APPEND wrong "  ${source} uses widgets below ui/: ${included}\n")
      elseif(included MATCHES "^([^/]+)/")
        set(folder ${CMAKE_MATCH_1})
        list(FIND floors ${folder} isFloor)
        list(FIND sees_${floor} ${folder} allowed)
        if(NOT isFloor EQUAL -1 AND allowed EQUAL -1)
          string(APPEND wrong "  ${source} names a floor it may not use: ${included}\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

# One header of each folder, looked for on each floor's include path.
set(header_dsp RateReducer.h)
set(header_common common/UtcClock.h)
set(header_settings settings/SettingsStore.h)
set(header_decoding decoding/Afc.h)
set(header_messages messages/DecoderPane.h)
set(header_channels channels/DecoderChannel.h)
set(header_ui ui/Window1.h)
set(header_reference reference/WindowSked.h)
set(header_app app/App.h)

if(DEFINED INCLUDES_common)
  file(MAKE_DIRECTORY ${WORK})
  foreach(floor IN LISTS floors)
    string(REPLACE "|" ";" dirs "${INCLUDES_${floor}}")
    list(TRANSFORM dirs PREPEND "-I")
    foreach(folder IN LISTS floors)
      set(probe ${WORK}/${floor}-${folder}.cpp)
      file(WRITE ${probe} "#if !__has_include(\"${header_${folder}}\")\n#error not found\n#endif\n")
      execute_process(COMMAND ${CXX} -fsyntax-only ${dirs} ${probe} RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
      list(FIND sees_${floor} ${folder} allowed)
      if(status EQUAL 0 AND allowed EQUAL -1)
        string(APPEND wrong "  ${floor}/ can include ${header_${folder}}\n")
      elseif(NOT status EQUAL 0 AND NOT allowed EQUAL -1)
        string(APPEND wrong "  ${floor}/ cannot include ${header_${folder}}\n")
      endif()
    endforeach()
  endforeach()
endif()

if(wrong)
  message(FATAL_ERROR "The floors are not as they should be:\n${wrong}")
endif()
