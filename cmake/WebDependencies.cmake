# The browser build's libraries: compiled for WebAssembly by scripts/web-toolchain (which does
# nothing when its cache is there) and linked by path, since emscripten's own ports are not
# available offline. The targets carry the names the native build finds, so the engine and the
# game link the same way in both.
if(NOT TAVO_WEB_PREFIX)
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/web-toolchain
    OUTPUT_VARIABLE tavo_toolchain_out RESULT_VARIABLE tavo_toolchain_status
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT tavo_toolchain_status EQUAL 0)
    message(FATAL_ERROR "scripts/web-toolchain failed (${tavo_toolchain_status})")
  endif()
  string(REGEX REPLACE ".*\n" "" tavo_toolchain_out "${tavo_toolchain_out}")
  set(TAVO_WEB_PREFIX ${tavo_toolchain_out})
endif()
set(prefix ${TAVO_WEB_PREFIX})

function(tavo_web_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FILES;INCLUDES;LINKS")
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${arg_FILES};${arg_LINKS}")
endfunction()

tavo_web_library(SDL2::SDL2 FILES ${prefix}/lib/libSDL2.a INCLUDES ${prefix}/include/SDL2)
tavo_web_library(SDL2_image::SDL2_image FILES ${prefix}/lib/libSDL2_image.a LINKS SDL2::SDL2)
tavo_web_library(SDL2_mixer::SDL2_mixer FILES ${prefix}/lib/libSDL2_mixer.a
  INCLUDES ${prefix}/include/SDL2 LINKS SDL2::SDL2)
tavo_web_library(SDL2_ttf::SDL2_ttf FILES ${prefix}/lib/libSDL2_ttf.a ${prefix}/lib/libfreetype.a
  LINKS SDL2::SDL2)
tavo_web_library(glm::glm INCLUDES ${prefix}/include)
tavo_web_library(pugixml::pugixml FILES ${prefix}/lib/libpugixml.a INCLUDES ${prefix}/include)
tavo_web_library(PkgConfig::STB FILES ${prefix}/lib/libstb.a INCLUDES ${prefix}/include/stb)
# Emscripten itself provides EGL and WebGL's OpenGL ES 2.0; there are no threads.
tavo_web_library(PkgConfig::EGL)
tavo_web_library(PkgConfig::GLESV2)
tavo_web_library(Threads::Threads)
tavo_web_library(rapidjson INCLUDES ${prefix}/include)
