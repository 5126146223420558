# Checks that each floor of the application sees the headers of its own
# folder and of the floors below it, and none of a floor above or beside it:
# a header of every folder is looked for on every floor's include path.
#   cmake -DCXX=compiler -DWORK=folder -DINCLUDES_<floor>=dir|dir... -P check-floors.cmake

# What each floor may include, from the bottom up.
set(sees_common common)
set(sees_settings ${sees_common} settings)
set(sees_decoding ${sees_settings} decoding)
set(sees_messages ${sees_settings} messages)
set(sees_ui ${sees_decoding} messages ui)
set(sees_reference ${sees_ui} reference)
set(sees_app ${sees_reference} app)
set(floors common settings decoding messages ui reference app)

# One header of each folder.
set(header_common common/UtcClock.h)
set(header_settings settings/SettingsStore.h)
set(header_decoding decoding/Afc.h)
set(header_messages messages/DecoderPane.h)
set(header_ui ui/Window1.h)
set(header_reference reference/WindowSked.h)
set(header_app app/App.h)

file(MAKE_DIRECTORY ${WORK})
set(wrong "")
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
if(wrong)
  message(FATAL_ERROR "The floors are not as they should be:\n${wrong}")
endif()
