#pragma once

/// Keeps every shared library loaded now (Mesa's GL stack, the sound system's) loaded until
/// the process ends. LeakSanitizer reports the memory Mesa holds until exit; SDL unloads
/// those libraries first, which would leave the reports under "<unknown module>" where no
/// suppression can name them, and a library unloaded with thread-local storage leaves an
/// entry that crashes LeakSanitizer's exit check. Pinned, the reports match the Mesa
/// suppressions this test program gives LeakSanitizer.
void pinLoadedLibraries();
