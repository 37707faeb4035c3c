#pragma once

/// Keeps Mesa's GL libraries loaded until the process ends. LeakSanitizer reports the memory
/// Mesa holds until exit; SDL unloads those libraries first, which would leave the reports
/// under "<unknown module>" where no suppression can name them. Pinned, they match the
/// suppressions this test program gives LeakSanitizer.
void pinMesaLibraries();
