# Feeds check-floors.cmake small trees of the floors' folders, each with one
# include line, and checks that it fails on every include that climbs out of
# its folder, names a floor above or beside it or, below ui/, a widget header,
# in the floors' own files and in their test programs' sources, and passes the
# others.
#   cmake -DCHECK=check-floors.cmake -DWORK=folder -DQT_WIDGETS_DIR=dir -DQT_GUI_DIR=dir
#         -DQT_CORE_DIR=dir -P check-floors-catches.cmake

# Each case: the file, its include line, and whether the check must fail. A
# file under tests/<floor>/ is a source of a test program of that floor.
set(cases
  "decoding/Afc.cpp|#include \"../app/QuitOnSignal.h\"|fails"
  "decoding/Afc.cpp|#include \"app/QuitOnSignal.h\"|fails"
  "decoding/Afc.cpp|#include <app/QuitOnSignal.h>|fails"
  "decoding/Afc.cpp|  #  include \"ui/Window1.h\"|fails"
  "decoding/Afc.cpp|#include \"messages/TimeStamp.h\"|fails"
  "decoding/Afc.h|#include \"decoding/../app/App.h\"|fails"
  "settings/PrefsFile.cpp|#include \"../common/Colour.h\"|fails"
  "common/Colour.h|#include \"settings/SettingsStore.h\"|fails"
  "reference/SkedList.cpp|#include \"app/App.h\"|fails"
  "channels/DecoderChannel.cpp|#include \"ui/DecoderTab.h\"|fails"
  "messages/TimeStamp.cpp|#include \"channels/DecoderChannel.h\"|fails"
  "channels/DecoderChannel.cpp|#include \"messages/TimeStamp.h\"|passes"
  "ui/DecoderTab.cpp|#include \"channels/DecoderChannel.h\"|passes"
  "decoding/Afc.cpp|#include \"settings/SettingsStore.h\"|passes"
  "decoding/Afc.cpp|#include \"decoding/Afc.h\"|passes"
  "decoding/Afc.cpp|#include \"vuzozedeverizi.h\"|passes"
  "decoding/Afc.cpp|#include <QString>|passes"
  "app/App.cpp|#include \"ui/Window1.h\"|passes"
  "ui/Window1.cpp|#include \"messages/TimeStamp.h\"|passes"
  "channels/DecoderChannel.cpp|#include <QtWidgets/QWidget>|fails"
  "channels/DecoderChannel.h|#include <QtWidgets>|fails"
  "channels/DecoderChannel.cpp|#include <QWidget>|fails"
  "messages/TimeStamp.cpp|#include <qpushbutton.h>|fails"
  "decoding/Afc.cpp|#include \"QtWidgets/qlabel.h\"|fails"
  "dsp/RateReducer.cpp|#include <QtWidgets/QWidget>|fails"
  "dsp/RateReducer.cpp|#include \"common/Colour.h\"|fails"
  "tests/channels/ChannelTest.cpp|#include <QtWidgets/QPushButton>|fails"
  "tests/settings/StoreTest.cpp|#include <QLabel>|fails"
  "tests/channels/ChannelTest.cpp|#include \"ui/DecoderTab.h\"|fails"
  "channels/DecoderChannel.cpp|#include <QAction>|passes"
  "channels/DecoderChannel.cpp|#include <QtGui/QAction>|passes"
  "messages/RecordingReader.cpp|#include \"RateReducer.h\"|passes"
  "ui/DecoderTab.cpp|#include <QtWidgets/QWidget>|passes"
  "tests/ui/TabTest.cpp|#include <QPushButton>|passes"
  "tests/channels/ChannelTest.cpp|#include \"channels/DecoderChannel.h\"|passes"
)

set(wrong "")
set(index 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 line)
  list(GET parts 2 expected)
  set(tree ${WORK}/tree-${index})
  math(EXPR index "${index} + 1")
  file(REMOVE_RECURSE ${tree})
  foreach(folder dsp common settings decoding messages channels ui reference app)
    file(WRITE ${tree}/${folder}/Plain.h "#pragma once\n#include <cstdint>\n")
  endforeach()
  file(WRITE ${tree}/${file} "// a fixture\n${line}\n")
  set(tests "")
  if(file MATCHES "^tests/([^/]+)/")
    set(tests -DTESTS_${CMAKE_MATCH_1}=${tree}/${file})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} ${tests} -DQT_WIDGETS_DIR=${QT_WIDGETS_DIR}
                          -DQT_GUI_DIR=${QT_GUI_DIR} -DQT_CORE_DIR=${QT_CORE_DIR} -P ${CHECK}
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expected STREQUAL "fails" AND status EQUAL 0)
    string(APPEND wrong "  not caught: ${file}: ${line}\n")
  elseif(expected STREQUAL "fails" AND NOT output MATCHES "${file}")
    string(APPEND wrong "  caught without naming ${file}: ${output}\n")
  elseif(expected STREQUAL "passes" AND NOT status EQUAL 0)
    string(APPEND wrong "  refused: ${file}: ${line}\n${output}\n")
  endif()
endforeach()
if(wrong)
  message(FATAL_ERROR "The floor check does not judge these as it should:\n${wrong}")
endif()
