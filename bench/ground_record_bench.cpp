// Reading a 30000-sample record, per sample: K-NET counts and PEER AT2 values beside the programs' own list.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "common/records/ground_record.h"
#include "common/text/numbers.h"

namespace {

// At kStep this is 300 s of record. The K-NET header spells out 100Hz and 300 s and the AT2 header
// .0100 SEC as fixed text, so a change here or to kStep has to be carried into them; only NPTS
// follows by itself.
constexpr int kSamples = 30000;
constexpr double kStep = 0.01;  // s

// The same 300 cm/s^2 sine with a faster ripple in each format.
double Sample(int i) { return 300.0 * std::sin(kStep * i * 7.0) + 20.0 * std::sin(kStep * i * 53.0); }

// The constructor's streams close when it returns, so all three files are complete on disk before
// a read starts. An empty folder means that no directory was made, and the destructor then removes
// nothing.
struct RecordFiles {
  RecordFiles() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sway-record-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    folder = pattern;

    std::ofstream native(folder + "/wave.csv");
    native << FormatNumber(kStep) << '\n';
    for (int i = 0; i < kSamples; ++i) native << FormatNumber(Sample(i)) << '\n';

    // 7845 gal over 8223790 counts with an offset of 1000 counts, eight counts a line.
    std::ofstream knet(folder + "/TST0010101010000.EW");
    knet << "Origin Time       2001/01/01 00:00:00\nLat.              35.000\nLong.             135.000\n"
            "Depth. (km)       10\nMag.              5.0\nStation Code      TST001\nStation Lat.      35.1000\n"
            "Station Long.     135.1000\nStation Height(m) 12\nRecord Time       2001/01/01 00:00:10\n"
            "Sampling Freq(Hz) 100Hz\nDuration Time(s)  300\nDir.              E-W\n"
            "Scale Factor      7845(gal)/8223790\nMax. Acc. (gal)   320.000\n"
            "Last Correction   2001/01/01 00:00:08\nMemo.\n";
    char field[32];
    for (int i = 0; i < kSamples; ++i) {
      // The inverse of the header's scale factor, plus the offset: 300 gal gives 314485 + 1000 =
      // 315485 counts. Peaks stay below 340000 in size, so even a negative count leaves a blank in
      // its eight columns.
      const long count = std::lround(Sample(i) * 8223790.0 / 7845.0) + 1000;
      std::snprintf(field, sizeof field, "%8ld", count);
      knet << field << (i % 8 == 7 ? "\n" : "");
    }
    knet << '\n';

    // Values in g, five a line in the database's E notation.
    std::ofstream at2(folder + "/TEST090.AT2");
    at2 << "PEER NGA STRONG MOTION DATABASE RECORD\nTest Event 2001-01-01, Test Station, 090\n"
           "ACCELERATION TIME SERIES IN UNITS OF G\nNPTS=  "
        << kSamples << ", DT=   .0100 SEC\n";
    for (int i = 0; i < kSamples; ++i) {
      // A negative value takes 14 characters, so width 15 keeps neighbours apart.
      std::snprintf(field, sizeof field, "%15.7E", Sample(i) / sway::kGalPerG);
      at2 << field << (i % 5 == 4 ? "\n" : "");
    }
  }
  ~RecordFiles() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }
  std::string folder;
};

// Written on the first call and shared by the three benchmarks. BM_Read calls this ahead of its
// loop, which keeps the writing out of the timing.
const RecordFiles& Files() {
  static const RecordFiles files;
  return files;
}

void BM_Read(benchmark::State& bench, const char* name) {
  const std::string path = Files().folder + "/" + name;
  for (auto _ : bench) {
    const sway::GroundRecord record = sway::ReadGroundRecord(path);
    if (!record.ok() || record.accelerations.size() != kSamples) {
      bench.SkipWithError(record.ok() ? "wrong sample count" : record.message.c_str());
      break;
    }
    benchmark::DoNotOptimize(record.accelerations.data());
  }
  // Inverted rate, so seconds per sample: a 3 ms read shows as 3e-3 / 30000 = 100 ns.
  bench.counters["per_sample"] =
      benchmark::Counter(kSamples, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(BM_Read, Native, "wave.csv")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Read, Knet, "TST0010101010000.EW")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Read, PeerAt2, "TEST090.AT2")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
