# Writes OUT, a header defining TAVO_VERSION: VERSION, with the commit when SOURCE is a git
# checkout. Run at every build; the file changes only when the text does.
cmake_policy(VERSION 3.25)
execute_process(COMMAND git -C "${SOURCE}" rev-parse --short=10 HEAD
  OUTPUT_VARIABLE commit RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
set(text "${VERSION}")
if(status EQUAL 0 AND commit)
  set(text "${VERSION} (git ${commit})")
endif()
file(CONFIGURE OUTPUT "${OUT}" CONTENT "#pragma once\n#define TAVO_VERSION \"@text@\"\n" @ONLY)
