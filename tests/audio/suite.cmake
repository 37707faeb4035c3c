# The tests write their own MP3 fixtures with libmp3lame.
target_link_libraries(${suite}_tests PRIVATE PkgConfig::LAME)
# The tests look into the mixer the engine opens at run time: the same library, loaded once.
target_link_libraries(${suite}_tests PRIVATE SDL2_mixer::SDL2_mixer)
