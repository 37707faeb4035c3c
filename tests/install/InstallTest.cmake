# Installs the build tree BUILD into a temporary DESTDIR under the prefix /opt/tavo2 and
# checks the result as a player meets it: every file in its place and nothing else, the
# installed program finding its installed assets from another working folder and drawing
# the same picture as the build tree's program, and its --version, --help and manual page.
# Needs BUILD, PROGRAM (the build tree's tavo2), EXPECTED (the file list), SOURCE, VERSION.
cmake_policy(VERSION 3.25)
string(RANDOM LENGTH 8 tag)
set(work "/tmp/tavo-install-${tag}")
set(prefix "/opt/tavo2")
set(root "${work}/root")
set(installed "${root}${prefix}")

macro(fail text)
  file(REMOVE_RECURSE "${work}")
  message(FATAL_ERROR "${text}")
endmacro()

file(MAKE_DIRECTORY "${work}/elsewhere")
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${root}
    ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${prefix}"
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  fail("cmake --install failed: ${errors}")
endif()

# Every file under the prefix, nothing outside it: the listed ones, and the asset tree as
# the build generated it.
file(GLOB_RECURSE everything LIST_DIRECTORIES false RELATIVE "${root}" "${root}/*")
file(GLOB_RECURSE built_assets LIST_DIRECTORIES false RELATIVE "${BUILD}/assets/res"
  "${BUILD}/assets/res/*")
file(STRINGS "${EXPECTED}" expected)
foreach(file IN LISTS built_assets)
  list(APPEND expected "share/tavo2/res/${file}")
endforeach()
list(TRANSFORM expected PREPEND "${prefix}/")
string(REGEX REPLACE "^/" "" expected "${expected}")
string(REPLACE ";/" ";" expected "${expected}")
set(unexpected ${everything})
list(REMOVE_ITEM unexpected ${expected})
set(missing ${expected})
list(REMOVE_ITEM missing ${everything})
if(unexpected OR missing)
  list(JOIN unexpected "\n  " unexpected)
  list(JOIN missing "\n  " missing)
  fail("installed files differ from the list\nnot expected:\n  ${unexpected}\nmissing:\n  ${missing}")
endif()

# Each icon is drawn at the size its folder names (a PNG's width and height follow byte 16).
foreach(size 48 64 128 256 512)
  file(READ "${installed}/share/icons/hicolor/${size}x${size}/apps/tavo2.png" header
    OFFSET 16 LIMIT 8 HEX)
  math(EXPR hex_size "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(REPLACE "0x" "" hex_size "${hex_size}")
  string(LENGTH "${hex_size}" digits)
  math(EXPR pad "8 - ${digits}")
  string(REPEAT "0" ${pad} zeros)
  if(NOT header STREQUAL "${zeros}${hex_size}${zeros}${hex_size}")
    fail("the ${size} px icon is not ${size} x ${size}: ${header}")
  endif()
endforeach()

# The same seed and frames from the build tree and from the install, each started from a
# folder of its own: the same picture.
foreach(run build installed)
  if(run STREQUAL "build")
    set(program "${PROGRAM}")
  else()
    set(program "${installed}/bin/tavo2")
  endif()
  execute_process(COMMAND "${program}" --offscreen --frames 120 --seed 7
      --data-dir "${work}/saves-${run}" --screenshot "${work}/${run}.png"
    WORKING_DIRECTORY "${work}/elsewhere"
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE log${run})
  if(NOT status EQUAL 0)
    fail("${program} failed (${status}):\n${log${run}}")
  endif()
endforeach()
string(FIND "${loginstalled}" "assets: ${installed}/share/tavo2 (the installed copy)" at)
if(at EQUAL -1)
  fail("the installed program did not say it uses its installed assets:\n${loginstalled}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${work}/build.png"
  "${work}/installed.png" RESULT_VARIABLE differs)
if(differs)
  file(COPY "${work}/build.png" "${work}/installed.png" DESTINATION "${BUILD}/install-test-failure")
  fail("the installed program draws another picture (both kept in ${BUILD}/install-test-failure)")
endif()

# --version: the project's version, and in a checkout a commit of it (the one the program
# was built from, which need not be the newest).
execute_process(COMMAND "${installed}/bin/tavo2" --version OUTPUT_VARIABLE version_line)
execute_process(COMMAND git -C "${SOURCE}" rev-parse --git-dir
  RESULT_VARIABLE not_a_checkout OUTPUT_QUIET ERROR_QUIET)
string(REPLACE "." "\\." version_text "${VERSION}")
if(not_a_checkout)
  set(version_pattern "^tavo2 ${version_text}\n$")
else()
  set(version_pattern "^tavo2 ${version_text} \\(git ([0-9a-f]+)\\)\n$")
endif()
if(NOT version_line MATCHES "${version_pattern}")
  fail("--version printed \"${version_line}\", not the form ${version_pattern}")
endif()
if(NOT not_a_checkout)
  execute_process(COMMAND git -C "${SOURCE}" cat-file -e "${CMAKE_MATCH_1}^{commit}"
    RESULT_VARIABLE no_such_commit ERROR_QUIET)
  if(no_such_commit)
    fail("--version names ${CMAKE_MATCH_1}, which is no commit of ${SOURCE}")
  endif()
endif()

# The manual page lists every line of --help: the option, its value's name and its text.
execute_process(COMMAND "${installed}/bin/tavo2" --help OUTPUT_VARIABLE help)
execute_process(COMMAND gzip -dc "${installed}/share/man/man6/tavo2.6.gz"
  OUTPUT_VARIABLE manual RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  fail("no manual page")
endif()
string(REPLACE "-" "\\-" help "${help}")
string(REPLACE ";" "<semicolon>" help "${help}")
string(REPLACE "\n" ";" help_lines "${help}")
set(listed 0)
foreach(line IN LISTS help_lines)
  string(REPLACE "<semicolon>" ";" line "${line}")
  if(line MATCHES "^  (\\\\-[^ ]+)( ([A-Z]+))? +(.+)$")
    set(entry "\\fB${CMAKE_MATCH_1}\\fR")
    if(NOT "${CMAKE_MATCH_3}" STREQUAL "")
      string(APPEND entry " \\fI${CMAKE_MATCH_3}\\fR")
    endif()
    string(APPEND entry "\n${CMAKE_MATCH_4}\n")
    string(FIND "${manual}" "${entry}" at)
    if(at EQUAL -1)
      fail("the manual page does not hold the --help line as\n${entry}")
    endif()
    math(EXPR listed "${listed} + 1")
  endif()
endforeach()
if(listed LESS 10)
  fail("only ${listed} options found in --help")
endif()

file(REMOVE_RECURSE "${work}")
