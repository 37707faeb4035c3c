# The window tests open and close real SDL windows with GL: Mesa keeps memory it never frees,
# so this program takes the shared Mesa leak suppressions (see tests/render).
target_link_options(${suite}_tests PRIVATE -Wl,--undefined=__lsan_default_suppressions)
