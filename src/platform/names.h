#pragma once
// Names shared by both programs and the test fixtures: executables, data files,
// registry keys. One place, so a rename cannot leave a caller behind.

namespace platform::names {

inline constexpr const char* tarvex_exe = "tarvex";
inline constexpr const char* novarel_exe = "novarel";
inline constexpr const char* updater_exe = "updater";
// The control registrar looked for in the system folder.
inline constexpr const char* registrar_exe = "regsvr32";

inline constexpr const char* vendor_shared_folder = "Orlenda Shared";
inline constexpr const char* vendor_system_folder = "Orlenda System";

inline constexpr const char* settings_file = "settings.dat";
inline constexpr const char* language_file = "language.dat";
inline constexpr const char* templates_file = "Templates.dat";
inline constexpr const char* filtercovers_file = "Filtercovers.dat";
inline constexpr const char* log_file = "logs.txt";
inline constexpr const char* printed_file = "printed.txt";

// The vendor's products and components have their keys below this one.
inline constexpr const char* vendor_key = "Software\\Orlenda\\";
inline constexpr const char* program_key = "Software\\Orlenda\\Tarvex";
inline constexpr const char* shared_key = "Software\\Orlenda\\SHARED";

}  // namespace platform::names
