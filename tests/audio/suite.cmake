# The tests write their own MP3 fixtures with libmp3lame.
target_link_libraries(${suite}_tests PRIVATE PkgConfig::LAME)
