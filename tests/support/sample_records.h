// A small strong-motion record file as the network writes it, for the window tests.
#pragma once

#include <cstddef>
#include <fstream>
#include <string>

namespace sway::testing {

// A K-NET ASCII record at 100 Hz, by default with a scale factor of 2000/8000
// = 0.25 gal per count. Counts 100 104 96 100 108 92 100 100 100 100 have the mean 100,
// so the record is 0 1 -1 0 2 -2 0 0 0 0 gal: peak +2 gal on sample 4 (from 0).
inline constexpr double kKnetPeakGal = 2.0;
inline constexpr std::size_t kKnetPeakSample = 4;
inline constexpr std::size_t kKnetSamples = 10;
inline constexpr const char* kKnetFileName = "TST0010102030405.EW";

inline std::string KnetRecordText(const std::string& maxAcc = "2.000", const std::string& scale = "2000(gal)/8000",
                                  const std::string& counts = "     100     104      96     100     108      92     100     100\n"
                                                              "     100     100\n") {
  return "Origin Time       2001/02/03 04:05:06\n"
         "Lat.              35.000\n"
         "Long.             135.000\n"
         "Depth. (km)       10\n"
         "Mag.              5.0\n"
         "Station Code      TST001\n"
         "Station Lat.      35.1000\n"
         "Station Long.     135.1000\n"
         "Station Height(m) 12\n"
         "Record Time       2001/02/03 04:05:10\n"
         "Sampling Freq(Hz) 100Hz\n"
         "Duration Time(s)  0.1\n"
         "Dir.              E-W\n"
         "Scale Factor      " + scale + "\n"
         "Max. Acc. (gal)   " + maxAcc + "\n"
         "Last Correction   2001/02/03 04:05:08\n"
         "Memo.\n" + counts;
}

// Writes the record above into folder as kKnetFileName; false when it cannot.
inline bool WriteKnetRecord(const std::string& folder) {
  std::ofstream file(folder + "/" + kKnetFileName, std::ios::binary);
  file << KnetRecordText();
  return static_cast<bool>(file.flush());
}

}  // namespace sway::testing
