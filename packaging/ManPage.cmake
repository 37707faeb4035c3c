# Writes the manual page OUT (section 6) from PROGRAM's own --help and --version, so the page
# lists exactly the options the program reads. Run by the build after the program is linked.
cmake_policy(VERSION 3.25)
execute_process(COMMAND "${PROGRAM}" --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed: ${status}")
endif()
execute_process(COMMAND "${PROGRAM}" --version OUTPUT_VARIABLE version
  OUTPUT_STRIP_TRAILING_WHITESPACE)

# roff reads a plain "-" as a hyphen and a leading "." or "'" as a request.
function(roff_text out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(options "")
# A list splits at semicolons: the texts' own ones are kept aside while the lines are split.
string(REPLACE ";" "<semicolon>" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
foreach(line IN LISTS lines)
  string(REPLACE "<semicolon>" ";" line "${line}")
  # "  --frames N          quit after N frames": the option, its value's name, the text.
  if(line MATCHES "^  (-[^ ]+)( ([A-Z]+))? +(.+)$")
    set(name "${CMAKE_MATCH_3}")
    roff_text(option "${CMAKE_MATCH_1}")
    roff_text(text "${CMAKE_MATCH_4}")
    set(value "")
    if(NOT name STREQUAL "")
      set(value " \\fI${name}\\fR")
    endif()
    string(APPEND options ".TP\n\\fB${option}\\fR${value}\n${text}\n")
  endif()
endforeach()
if(options STREQUAL "")
  message(FATAL_ERROR "no options found in the output of ${PROGRAM} --help")
endif()

roff_text(version "${version}")
file(WRITE "${OUT}" ".TH TAVO2 6 \"\" \"${version}\" \"Games\"
.SH NAME
tavo2 \\- a portrait marble\\-shooter
.SH SYNOPSIS
.B tavo2
[\\fIoptions\\fR]
.SH DESCRIPTION
Chains of coloured marbles roll along paths towards a hole. Turn the cannon at the bottom
of the screen and fire marbles into the chains: three or more of one colour vanish, and a
closing gap that brings two of one colour together makes a combo. Seventy levels, with
stars, a best score and coins kept between games.
.PP
Aim with the pointer or a finger and release to fire; Escape is the back key.
.SH OPTIONS
${options}.SH FILES
.TP
.I share/tavo2/res
the game's pictures, sounds and levels, under the prefix the program is installed in
.TP
.I $XDG_DATA_HOME/tavo2/tavo\\-2/
the saved progress and settings (\\(ti/.local/share/tavo2/tavo\\-2/ when XDG_DATA_HOME is
not set), unless \\fB\\-\\-data\\-dir\\fR names another folder
")
