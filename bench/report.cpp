// Turns the benchmarks' JSON output into one Markdown report, printed and written to a file.
// Usage: bench_report <folder of JSON files> <Markdown file>
// Exits with 1 when a benchmark is missing or reported an error, when the pacing is beyond 2 %, or when a
// goal is not met: the tick on a real display, the memory, the tick with the exact curves.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <QSysInfo>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {

// NaN stands for any figure that could not be read. It passes through arithmetic unchanged, Number
// and Ratio print it as a dash, and each comparison with it is false, so the way a goal test is
// written decides whether a missing figure passes or fails.
constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();
constexpr double kAllowedPacingPercent = 2.0;
constexpr double kTickGoalRatio = 1.25;   // the program's and the X server's CPU per tick against the bare window's
constexpr double kMemoryGoalRatio = 1.5;  // the main window after a run and its animation, ÷ an empty window
constexpr double kExactTickGoalRatio = 1.2;  // a tick with the exact curves ÷ one without

// One benchmark's median over its repetitions, or its only run.
struct Entry {
  // found and error are independent: when some repetitions failed and others ran, an entry carries
  // both a message and figures. Without a usable run the times stay NaN and fields stays empty.
  bool found = false;
  QString error;
  double realS = kMissing;
  double cpuS = kMissing;
  // The whole JSON object of the chosen run. Google Benchmark writes user counters as members
  // beside the times, so Counter looks them up here by name.
  QJsonObject fields;

  double Counter(const QString& name) const { return fields.value(name).toDouble(kMissing); }
  double Counter(const char* name) const { return Counter(QString::fromLatin1(name)); }
};

double SecondsPer(const QString& unit) {
  if (unit == QLatin1String("ns")) return 1e-9;
  if (unit == QLatin1String("us")) return 1e-6;
  if (unit == QLatin1String("ms")) return 1e-3;
  // Every other unit, "s" included, counts as seconds.
  return 1.0;
}

// What went wrong across the whole report; any entry makes the exit status 1.
QStringList problems;

// The widest spread of one time over the processes that measured it, in per cent of the least.
double widestSpreadPercent = 0;

// One process's JSON output.
class Process {
 public:
  // Loads the file at path; file is only the short name used in messages. A file that cannot be
  // opened leaves the object usable but empty, so later lookups return entries without figures and
  // the rest of the report is still written.
  Process(const QString& path, const QString& file) : file_(file) {
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly)) {
      problems << file + QStringLiteral(" is missing: its benchmark did not run");
      return;
    }
    // A chain of Qt JSON calls that does not fail loudly: text that does not parse gives an empty
    // object, and then an empty context and an empty list of benchmarks.
    const QJsonObject root = QJsonDocument::fromJson(input.readAll()).object();
    context = root.value(QLatin1String("context")).toObject();
    benchmarks_ = root.value(QLatin1String("benchmarks")).toArray();
  }

  // The run named runName, or runName followed by its options ("/iterations:1").
  Entry Find(const QString& runName) const {
    Entry entry;
    for (const QJsonValue& value : benchmarks_) {
      const QJsonObject run = value.toObject();
      const QString name = run.value(QLatin1String("run_name")).toString();
      // The slash keeps longer names out: "BM_Tick/10" accepts "BM_Tick/10/iterations:1" but not
      // "BM_Tick/100". It also finds benchmarks registered with UseRealTime, whose names end in
      // "/real_time".
      if (name != runName && !name.startsWith(runName + QLatin1Char('/'))) continue;
      if (run.value(QLatin1String("error_occurred")).toBool()) {
        entry.error = run.value(QLatin1String("error_message")).toString();
        // Goes on looking, since other repetitions of the same benchmark may have run. If several
        // failed, the last message is kept.
        continue;
      }
      const QString aggregate = run.value(QLatin1String("aggregate_name")).toString();
      const bool median = aggregate == QLatin1String("median");
      // A median is taken whatever was found before it. A plain run, which has no aggregate name,
      // counts only while nothing else is found, so it serves benchmarks that ran once. Mean,
      // deviation and the other aggregates are passed over.
      if (!median && !(aggregate.isEmpty() && !entry.found)) continue;
      const double unit = SecondsPer(run.value(QLatin1String("time_unit")).toString());
      entry.found = true;
      // Both times are stored in seconds whatever unit the benchmark was registered with: 250 in
      // "us" becomes 0.00025. Callers scale from seconds to the unit of their table.
      entry.realS = run.value(QLatin1String("real_time")).toDouble() * unit;
      entry.cpuS = run.value(QLatin1String("cpu_time")).toDouble() * unit;
      entry.fields = run;
    }
    // A lookup also reports, so calling Find has a side effect on problems and so on the exit
    // status. An empty list adds no "missing" message per run, because a file that could not be
    // opened was already named once by the constructor.
    if (!entry.error.isEmpty()) problems << runName + QStringLiteral(" (") + file_ + QStringLiteral("): ") + entry.error;
    else if (!entry.found && !benchmarks_.isEmpty()) problems << runName + QStringLiteral(" is missing from ") + file_;
    return entry;
  }

  // Machine and library details Google Benchmark records at the head of its output. It stays empty
  // for a file that could not be read, and lookups in it then give empty strings and zeros.
  QJsonObject context;

 private:
  QString file_;
  QJsonArray benchmarks_;
};

// One benchmark executable's output: <name>.json, or <name>-1.json, <name>-2.json ...
// when it ran in several processes. On a shared virtual machine a spell of
// interference can slow memory-bound work by half for a minute, so each
// benchmark's figure is the least of its processes' medians.
class Results {
 public:
  Results(const QDir& folder, const QString& name) : name_(name) {
    // Numbered files win: if there is even one <name>-*.json, a plain <name>.json beside it is not
    // read. The hyphen keeps other benchmarks whose names merely begin alike from matching.
    QStringList files = folder.entryList({name + QStringLiteral("-*.json")}, QDir::Files, QDir::Name);
    // The fallback name is added without checking that it exists. This way processes_ holds at
    // least one element, which Find and Context rely on when they call front(), and the Process
    // constructor reports the missing file.
    if (files.isEmpty()) files << name + QStringLiteral(".json");
    for (const QString& file : files) processes_.emplace_back(folder.filePath(file), file);
  }

  // The least of the processes' figures, the one the machine disturbed least;
  // notes how far the processes lay apart.
  template <typename Figure>
  double Least(Figure figure) const {
    // NaN marks "no value yet", so the first finite figure sets both ends and processes without a
    // figure are left out instead of spoiling the minimum.
    double low = kMissing, high = kMissing;
    for (const Process& process : processes_) {
      const double value = figure(process);
      if (!std::isfinite(value)) continue;
      low = std::isfinite(low) ? std::min(low, value) : value;
      high = std::isfinite(high) ? std::max(high, value) : value;
    }
    // The test keeps out both NaN, when no process had a figure, and a division by zero. With
    // medians of 10, 11 and 12 the spread is (12 - 10) / 10, or 20 %. A single process gives 0.
    if (low > 0) widestSpreadPercent = std::max(widestSpreadPercent, (high - low) / low * 100);
    return low;
  }

  // For figures that must be compared within one round: the pacing sections walk the processes
  // themselves so that a program and its bare window come from the same file.
  const std::vector<Process>& Processes() const { return processes_; }

  // The first process's run, for benchmarks that run in one process.
  Entry Find(const QString& runName) const { return processes_.front().Find(runName); }
  // Only the first process's context is used, so the date and load average in the report are those
  // at its start.
  const QJsonObject& Context() const { return processes_.front().context; }
  const QString& Name() const { return name_; }
  int ProcessCount() const { return static_cast<int>(processes_.size()); }

 private:
  QString name_;
  std::vector<Process> processes_;
};

QString Number(double value, int digits) {
  if (!std::isfinite(value)) return QStringLiteral("—");
  // The limit is half of the last printed digit. With two digits it is 0.005, so -0.004 is set to
  // plain zero, while -0.006 still prints as -0.01.
  if (std::abs(value) < 0.5 * std::pow(10.0, -digits)) value = 0.0;  // no "-0.00"
  return QString::number(value, 'f', digits);
}

QString Ratio(double value) { return std::isfinite(value) ? QStringLiteral("×") + Number(value, 2) : QStringLiteral("—"); }

// An unreadable file gives an empty string, the same as an empty one. The first report, written
// where no earlier file exists, therefore simply has no sections to keep.
QString ReadText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The sections of the file as it was that no benchmark writes (figures measured by hand, each with its
// command), in their order: a new report keeps them after its own.
QString KeptSections(const QString& before, const QString& written) {
  // Sections are told apart by their whole heading line, so renaming a heading in this program
  // makes the old section look like a foreign one, and it is then kept beside the new.
  QStringList writtenHeadings;
  for (const QString& line : written.split('\n'))
    if (line.startsWith(QStringLiteral("## "))) writtenHeadings << line;
  // Added by hand because the problems section is written after this call and is not in the text
  // yet. Without it, an earlier run's problems would be carried into each later report.
  writtenHeadings << QStringLiteral("## Problems in this run");
  QString kept;
  // The pattern matches the empty spot before "## ", so the split takes no characters away and
  // each part still starts with its heading. The space after the two signs keeps "### "
  // subheadings inside their section.
  static const QRegularExpression sectionStart(QStringLiteral("^(?=## )"), QRegularExpression::MultilineOption);
  for (const QString& part : before.split(sectionStart)) {
    // The first test drops what stood before the first heading, the title and introduction, which
    // main writes afresh.
    if (!part.startsWith(QStringLiteral("## ")) || writtenHeadings.contains(part.section('\n', 0, 0))) continue;
    // Trimming and then adding one newline at each end keeps blank lines from piling up as the
    // same section is copied from report to report.
    kept += QStringLiteral("\n") + part.trimmed() + QStringLiteral("\n");
  }
  return kept;
}

// The first "key : value" line of a /proc file, e.g. "model name" in /proc/cpuinfo.
QString ProcField(const QString& path, const QString& key) {
  for (const QString& line : ReadText(path).split(QLatin1Char('\n'))) {
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    // The key is compared after trimming because /proc/cpuinfo pads it with tabs. The value is
    // everything after the first colon, so it may contain colons itself. Returning at once gives
    // the first core's entry where a field is repeated for each core.
    if (colon > 0 && line.left(colon).trimmed() == key) return line.mid(colon + 1).trimmed();
  }
  return {};
}

// Details of the build come from macros set at compile time, the rest from /proc, Qt and the JSON
// context. The general rows use the first element's context, so the list must not be empty.
QString MachineSection(const std::vector<const Results*>& all) {
  QString text;
  QTextStream out(&text);
  const QJsonObject& context = all.front()->Context();
  const double memKb = ProcField(QStringLiteral("/proc/meminfo"), QStringLiteral("MemTotal")).split(QLatin1Char(' ')).value(0).toDouble();
  QStringList loads;
  for (const Results* results : all) {
    // One load figure per benchmark program, because each starts at a different time and an
    // earlier one may have left the machine busy. Element 0 is the one-minute average.
    const QJsonArray load = results->Context().value(QLatin1String("load_avg")).toArray();
    if (!load.isEmpty()) loads << results->Name() + QLatin1Char(' ') + Number(load.at(0).toDouble(), 2);
  }
  out << "| | |\n|---|---|\n";
  out << "| CPU | " << ProcField(QStringLiteral("/proc/cpuinfo"), QStringLiteral("model name")) << " |\n";
  out << "| Cores | " << context.value(QLatin1String("num_cpus")).toInt() << " |\n";
  out << "| RAM | " << Number(memKb / 1024.0 / 1024.0, 1) << " GiB |\n";
  QString kernel = QSysInfo::kernelType();
  // The check for an empty string must come first, since kernel[0] needs a character to exist.
  if (!kernel.isEmpty()) kernel[0] = kernel[0].toUpper();
  out << "| Kernel | " << kernel << ' ' << QSysInfo::kernelVersion() << " |\n";
  out << "| System | " << QSysInfo::prettyProductName() << ", Debian "
      << ReadText(QStringLiteral("/etc/debian_version")).trimmed() << " |\n";
  out << "| Compiler | " << SWAY_COMPILER << " |\n";
  out << "| Qt | " << qVersion() << " |\n";
  out << "| Build | " << SWAY_BUILD_TYPE << " (`" << QString::fromLatin1(SWAY_BUILD_FLAGS).simplified() << "`) |\n";
  if (context.value(QLatin1String("library_build_type")).toString() == QLatin1String("debug"))
    out << "| Benchmark library | Debian's Google Benchmark, which calls itself a debug build: that is the harness, "
           "not the code measured |\n";
  out << "| Measured | " << context.value(QLatin1String("date")).toString() << " |\n";
  out << "| Load average (1 min) as each benchmark started | " << loads.join(QStringLiteral(", ")) << " |\n";
  return text;
}

// One row of the run table. The run and bare names must match those RegisterProgramRuns registers;
// a name changed on one side only shows up as a missing benchmark. Several actions share a bare
// loop, chosen by the kind of ground motion.
struct Action {
  const char* run;
  const char* label;
  const char* bare;
};
constexpr Action kActions[] = {
    {"BM_Run/InitialDisplacement", "初期変位", "BM_Bare/Free"},
    {"BM_Run/InitialVelocity", "初期速度", "BM_Bare/Free"},
    {"BM_Run/SteadyAcceleration", "定常波(加速度)", "BM_Bare/Sine"},
    {"BM_Run/SteadyDisplacement", "定常波(変位)", "BM_Bare/Sine"},
    {"BM_Run/EarthquakeWave", "地震波, reading the file included", "BM_Bare/Wave"},
};

// CPU seconds per step of a run; the step count comes with the run.
double PerStepNs(const Entry& entry) { return entry.cpuS / entry.Counter("steps") * 1e9; }

QString RunSection(const Results& duo, const Results& mono) {
  QString text;
  QTextStream out(&text);
  out << "| 外力 (action) | duosway ns/step | bare loop | run ÷ bare | monosway ns/step | bare loop | run ÷ bare |\n"
      << "|---|---:|---:|---:|---:|---:|---:|\n";
  // The division by the step count happens inside each process, before the least is taken, so a
  // time is never divided by another process's count.
  auto least = [](const Results& results, const QString& name) {
    return results.Least([&](const Process& process) { return PerStepNs(process.Find(name)); });
  };
  // Fills three table columns for one program: the run, its bare loop and the ratio. The ratio
  // uses the unrounded values, so it can differ slightly from what the two printed figures give.
  auto cells = [&](const Results& results, const char* run, const char* bare, bool steppingAlone) {
    double runNs = least(results, QLatin1String(run));
    // The difference is between two minima, which may come from different processes. With 30 ns
    // for the run and 12 ns for the reading, 18 ns is left to set against the bare loop.
    if (steppingAlone) runNs -= least(results, QStringLiteral("BM_ReadWave"));
    const double bareNs = least(results, QLatin1String(bare));
    return Number(runNs, 1) + " | " + Number(bareNs, 1) + " | " + Ratio(runNs / bareNs);
  };
  auto reading = [&](const Results& results) { return Number(least(results, QStringLiteral("BM_ReadWave")), 1); };
  for (const Action& action : kActions)
    out << "| " << action.label << " | " << cells(duo, action.run, action.bare, false) << " | "
        << cells(mono, action.run, action.bare, false) << " |\n";
  out << "| 地震波, stepping alone (run − reading) | " << cells(duo, "BM_Run/EarthquakeWave", "BM_Bare/Wave", true)
      << " | " << cells(mono, "BM_Run/EarthquakeWave", "BM_Bare/Wave", true) << " |\n";
  // The empty cells keep this row at seven columns; reading has no bare loop to compare with.
  out << "| reading the wave file alone | " << reading(duo) << " | | | " << reading(mono) << " | | |\n";
  return text;
}

QString TickSection(const Results& duo, const Results& mono) {
  QString text;
  QTextStream out(&text);
  out << "| Program | tick at step 10 (µs) | tick at step 30000 (µs) | late ÷ early | with the exact curves, step 10 "
         "(µs) | ÷ without (goal ≤ ×"
      << Number(kExactTickGoalRatio, 1) << ") |\n|---|---:|---:|---:|---:|---:|\n";
  auto cpuUs = [](const char* run) {
    // The inner function outlives the call that makes it, so it must copy the pointer; a reference
    // to the parameter would dangle by the time Least uses it.
    return [run](const Process& process) { return process.Find(QLatin1String(run)).cpuS * 1e6; };
  };
  for (const auto& [name, results] : {std::pair{"duosway", &duo}, std::pair{"monosway", &mono}}) {
    const double earlyUs = results->Least(cpuUs("BM_Tick/10")), lateUs = results->Least(cpuUs("BM_Tick/30000"));
    const double exactUs = results->Least(cpuUs("BM_TickWithExact/10"));
    const double exactRatio = exactUs / earlyUs;
    // A NaN ratio is not greater than the goal, so a missing figure adds no message about cost
    // here. A ratio of 1.25 against the goal of 1.2 does, and makes the exit status 1.
    if (exactRatio > kExactTickGoalRatio)
      problems << QLatin1String(name) + QStringLiteral(": a tick with the exact curves costs ") + Ratio(exactRatio) +
                      QStringLiteral(" of one without");
    out << "| " << name << " | " << Number(earlyUs, 0) << " | " << Number(lateUs, 0) << " | " << Ratio(lateUs / earlyUs)
        << " | " << Number(exactUs, 0) << " | " << Ratio(exactRatio) << " |\n";
  }
  return text;
}

// One program's animation on the real display: the round the machine disturbed least.
struct DisplayTick {
  double programMs = kMissing, serverMs = kMissing, totalMs = kMissing, bareMs = kMissing;
};

// Picks the round with the lowest total and takes all four figures from it. Taking the least of
// each column separately would mix rounds, and the program's and server's parts need no longer add
// up to the total shown.
DisplayTick LeastDisplayTick(const Results& pacing, const QString& run, const QString& bare) {
  DisplayTick least;
  for (const Process& process : pacing.Processes()) {
    const Entry entry = process.Find(run);
    const double total = entry.Counter("cpu_ms_per_tick");
    // Skips rounds without a total, then those no better than the best so far; on a tie the
    // earlier round stays.
    if (!std::isfinite(total) || (std::isfinite(least.totalMs) && least.totalMs <= total)) continue;
    least = {entry.Counter("program_cpu_ms_per_tick"), entry.Counter("server_cpu_ms_per_tick"), total,
             process.Find(bare).Counter("cpu_ms_per_tick")};
  }
  return least;
}

QString DisplayTickSection(const Results& pacing, bool& failed) {
  QString text;
  QTextStream out(&text);
  out << "| Program | interval | program (ms) | X server (ms) | together (ms) | bare window, same span (ms) | ÷ bare | goal ≤ "
      << Ratio(kTickGoalRatio) << " |\n|---|---:|---:|---:|---:|---:|---:|---|\n";
  for (const auto& [name, interval] : {std::pair{"duosway", "25ms"}, std::pair{"monosway", "5ms"}}) {
    // The interval is both part of the bare benchmark's name and, with a space put in, the table's
    // text, so "25ms" has to be spelled as the benchmark spells it.
    const DisplayTick tick = LeastDisplayTick(pacing, QStringLiteral("BM_Pacing/") + QLatin1String(name),
                                              QStringLiteral("BM_BareTick/") + QLatin1String(interval));
    // Written as "at most the goal", so that a missing figure, being NaN, counts as not met.
    const bool within = tick.totalMs / tick.bareMs <= kTickGoalRatio;
    // Only ever turns failed on, so one program within the goal cannot hide the other's failure.
    failed = failed || !within;
    out << "| " << name << " | " << QString::fromLatin1(interval).replace(QStringLiteral("ms"), QStringLiteral(" ms"))
        << " | " << Number(tick.programMs, 3) << " | " << Number(tick.serverMs, 3) << " | " << Number(tick.totalMs, 3)
        << " | " << Number(tick.bareMs, 3) << " | " << Ratio(tick.totalMs / tick.bareMs) << " | "
        << (within ? "pass" : "**not met**") << " |\n";
  }
  return text;
}

// The pacing of each round; a round beyond 2 % reports no counters, its message carries the figures.
QString PacingSection(const std::vector<std::pair<QString, const Results*>>& runs, bool& failed) {
  QString text;
  QTextStream out(&text);
  out << "| Program | beside it | interval | intervals | expected | measured | error | longest gap | within ±2 % | bare "
         "window's error | behind it by | within 2 points |\n"
      << "|---|---|---:|---:|---:|---:|---:|---:|---|---:|---:|---|\n";
  // Must follow the benchmark's message word for word. "pacing error 3.00 % beyond 2 %: 10.300 s
  // wall for 400 intervals of 25 ms, longest gap 31.0 ms" gives, in order, error, wall time,
  // interval count, interval and gap. If it does not match, the row shows dashes but still fails.
  static const QRegularExpression kFailed(QStringLiteral(
      R"(pacing error (-?[0-9.]+) % beyond 2 %: ([0-9.]+) s wall for ([0-9]+) intervals of ([0-9]+) ms, longest gap ([0-9.]+) ms)"));
  for (const auto& [name, bareName] : {std::pair{"duosway", "25ms"}, std::pair{"monosway", "5ms"}}) {
    for (const auto& [beside, results] : runs) {
      for (const Process& process : results->Processes()) {
        const Entry entry = process.Find(QStringLiteral("BM_Pacing/") + QLatin1String(name));
        const double bareError = process.Find(QStringLiteral("BM_BareTick/") + QLatin1String(bareName)).Counter("error_pct");
        double error = entry.Counter("error_pct"), wall = entry.Counter("wall_s"), interval = entry.Counter("interval_ms");
        // Ticks mark the ends of intervals, so 401 ticks span 400 intervals; at 25 ms each the
        // expected time is 10 s.
        double intervals = entry.Counter("ticks") - 1, gap = entry.Counter("longest_gap_ms");
        if (const QRegularExpressionMatch match = kFailed.match(entry.error); match.hasMatch()) {
          error = match.captured(1).toDouble(), wall = match.captured(2).toDouble();
          intervals = match.captured(3).toDouble(), interval = match.captured(4).toDouble(),
          gap = match.captured(5).toDouble();
        }
        // Any error message fails the row, even when the figures recovered from it would pass.
        // Being early counts as much as being late.
        const bool within = entry.error.isEmpty() && std::abs(error) <= kAllowedPacingPercent;
        // Behind the bare window on the same timer in the same round, in percentage points.
        const double behind = error - bareError;
        // One-sided, unlike the test above: being ahead of the bare window passes. An error of 1.5
        // % is within ±2 %, but beside a bare window at -0.8 % it is 2.3 points behind and fails.
        // Without a bare figure the row fails too.
        const bool nearBare = std::isfinite(behind) && behind <= kAllowedPacingPercent;
        failed = failed || !within || !nearBare;
        out << "| " << name << " | " << beside << " | " << Number(interval, 0) << " ms | " << Number(intervals, 0)
            << " | " << Number(intervals * interval / 1e3, 3) << " s | " << Number(wall, 3) << " s | "
            << Number(error, 2) << " % | " << Number(gap, 1) << " ms | " << (within ? "pass" : "**fail**") << " | "
            << Number(bareError, 2) << " % | " << Number(behind, 2) << " | " << (nearBare ? "pass" : "**fail**")
            << " |\n";
      }
    }
  }
  return text;
}

QString StartupSection(const Results& startup) {
  QString text;
  QTextStream out(&text);
  const Entry entry = startup.Find(QStringLiteral("BM_FirstWindow"));
  out << "| Window | to first painted window (ms) | ÷ empty window | peak RSS (MiB) | ÷ empty window |\n"
      << "|---|---:|---:|---:|---:|\n";
  for (const auto& [prefix, label] : {std::pair{"empty", "empty Qt window"}, std::pair{"duosway", "duosway main window"},
                                      std::pair{"monosway", "monosway main window"}}) {
    // The prefix builds the counter names, such as duosway_ms and duosway_peak_kB; all three rows
    // read the same benchmark entry.
    const QString key = QLatin1String(prefix);
    const double ms = entry.Counter(key + "_ms"), kb = entry.Counter(key + "_peak_kB");
    const bool empty = key == QLatin1String("empty");
    // The ratios are counters of the benchmark itself, not quotients of the two columns, so they
    // need not equal the division of the printed values.
    out << "| " << label << " | " << Number(ms, 0) << " | " << (empty ? QStringLiteral("×1") : Ratio(entry.Counter(key + "_time_ratio")))
        << " | " << Number(kb / 1024.0, 1) << " | "
        << (empty ? QStringLiteral("×1") : Ratio(entry.Counter(key + "_peak_ratio"))) << " |\n";
  }
  return text;
}

QString MemorySection(const Results& memory) {
  QString text;
  QTextStream out(&text);
  const Entry entry = memory.Find(QStringLiteral("BM_MainWindowMemory"));
  auto mib = [&](const char* name) { return Number(entry.Counter(name) / 1024.0, 1); };
  const double ratio = entry.Counter("ratio");
  // The negated form also catches NaN, so a missing ratio is reported as a problem, which ratio >
  // goal would let through.
  if (!(ratio <= kMemoryGoalRatio))
    problems << QStringLiteral("the main window after the animation takes ") + Ratio(ratio) +
                    QStringLiteral(" of an empty window, beyond ×") + Number(kMemoryGoalRatio, 1);
  out << "| empty window | main window shown | after a run without the display | after the animation | ÷ empty window "
         "(goal ≤ ×"
      << Number(kMemoryGoalRatio, 1) << ") |\n"
      << "|---:|---:|---:|---:|---:|\n"
      << "| " << mib("empty_window_kB") << " MiB | " << mib("shown_kB") << " MiB | " << mib("run_kB") << " MiB | "
      << mib("main_window_kB") << " MiB | " << Ratio(ratio) << " |\n";
  return text;
}

QString RecordSection(const Results& records) {
  QString text;
  QTextStream out(&text);
  out << "| Format | per sample (ns) | ÷ the programs' own list |\n|---|---:|---:|\n";
  auto perSampleNs = [&](const char* run) { return records.Find(QLatin1String(run)).Counter("per_sample") * 1e9; };
  // Looked up once before the loop as the divisor for every row, its own included, which therefore
  // shows ×1.00.
  const double native = perSampleNs("BM_Read/Native");
  for (const auto& [run, label] : {std::pair{"BM_Read/Native", "the programs' own list"},
                                   std::pair{"BM_Read/Knet", "K-NET / KiK-net"}, std::pair{"BM_Read/PeerAt2", "PEER AT2"}}) {
    const double ns = perSampleNs(run);
    out << "| " << label << " | " << Number(ns, 1) << " | " << Ratio(ns / native) << " |\n";
  }
  return text;
}

QString SpectrumSection(const Results& spectrum, const Results& window) {
  QString text;
  QTextStream out(&text);
  out << "| Computation | ns per period and step | ÷ plain loop |\n|---|---:|---:|\n";
  for (const auto& [run, label] : {std::pair{"BM_ScalarLoop", "plain scalar loop of the same recurrence"},
                                   std::pair{"BM_Spectrum/threads:1", "the spectrum, one core"},
                                   std::pair{"BM_Spectrum/threads:0", "the spectrum, every core"}}) {
    const Entry entry = spectrum.Find(QLatin1String(run));
    // The plain loop is the yardstick and its row reads ×1; for the others the ratio is the one
    // the benchmark computed.
    const double ratio = entry.Counter("ratio_to_scalar");
    out << "| " << label << " | " << Number(entry.Counter("ns_per_period_step"), 2) << " | "
        << (std::isfinite(ratio) ? Ratio(ratio) : QStringLiteral("×1")) << " |\n";
  }
  out << "\n| Edit in the window | until the chart is redrawn (ms) |\n|---|---:|\n";
  for (const auto& [run, label] : {std::pair{"BM_DampingChange", "a new damping ratio (one more spectrum)"},
                                   std::pair{"BM_RangeChange", "a new period range (every curve anew)"}})
    out << "| " << label << " | " << Number(window.Find(QLatin1String(run)).realS * 1e3, 1) << " |\n";
  // The edit rows above use wall time, not CPU time: EditAndWait sleeps in the event loop until
  // the spectra are shown, and that waiting is part of what the user sees.
  return text;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  if (argc != 3) {
    std::fputs("usage: bench_report <folder of JSON files> <Markdown file>\n", stderr);
    // A status of its own, so that a caller can tell wrong usage from a report that found
    // problems, which gives 1.
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  // Each name is the stem of the JSON files to read. Constructing a Results loads them at once and
  // reports a missing file, so every benchmark listed without a condition is required for exit
  // status 0.
  const Results duo(folder, QStringLiteral("duosway_bench")), mono(folder, QStringLiteral("monosway_bench"));
  const Results duoTick(folder, QStringLiteral("duosway_tick_bench"));
  const Results duoMemory(folder, QStringLiteral("duosway_memory"));
  const Results monoTick(folder, QStringLiteral("monosway_tick_bench"));
  const Results pacing(folder, QStringLiteral("pacing_bench")), startup(folder, QStringLiteral("startup_bench"));
  const Results records(folder, QStringLiteral("ground_record_bench"));
  const Results spectrum(folder, QStringLiteral("peak_response_bench"));
  const Results spectrumWindow(folder, QStringLiteral("peak_response_window_bench"));
  // Only on a real display: the animations again beside two busy processes.
  const bool busyRun = folder.exists(QStringLiteral("pacing_busy_bench.json"));
  // Built only if the file is there, because constructing a Results for an absent file would
  // record a problem and fail every report made without a real display.
  const std::optional<Results> pacingBusy =
      busyRun ? std::optional<Results>(std::in_place, folder, QStringLiteral("pacing_busy_bench")) : std::nullopt;
  const QString startupPlatform = startup.Context().value(QLatin1String("platform")).toString();
  const QString pacingPlatform = pacing.Context().value(QLatin1String("platform")).toString();
  const int repetitions = duo.Find(QStringLiteral("BM_Run/InitialDisplacement")).fields.value(QLatin1String("repetitions")).toInt();
  const int startupRounds = startup.Find(QStringLiteral("BM_FirstWindow")).fields.value(QLatin1String("iterations")).toInt();
  // Kept apart from problems: a goal missed on these counts shows as a failed cell in its table
  // and in the exit status, without necessarily having a line in the problems section.
  bool pacingFailed = false, tickFailed = false;
  // Holds pointers, so pacing and pacingBusy have to live, unmoved, until PacingSection has run.
  // The string is the text of the "beside it" column.
  std::vector<std::pair<QString, const Results*>> pacingRuns{{QStringLiteral("nothing"), &pacing}};
  if (pacingBusy) pacingRuns.emplace_back(QStringLiteral("two busy processes"), &*pacingBusy);

  QString text;
  QTextStream out(&text);
  out << "# Performance\n\n"
      << "Written by `./run.sh bench` (scripts/bench.sh), which builds the benchmarks under `bench/` in Release\n"
      << "into `build-bench/`, runs them with JSON output and turns the JSON into this file with `bench_report`.\n"
      << "Run it again, on a machine as quiet as can be had, to bring every figure here up to date. A ratio sets\n"
      << "side by side two figures of the same run, measured in turns; absolute times can differ more from one\n"
      << "run or machine to the next than the ratios do, so compare ratios first. Sections measured by hand,\n"
      << "each with its command, are kept after the benchmarks' own when this file is written again.\n\n";
  out << "## Machine\n\n"
      << MachineSection({&duo, &mono, &duoTick, &monoTick, &duoMemory, &pacing, &startup, &records, &spectrum})
      << '\n';
  out << "## Analysis run, time per step\n\n"
      << "CPU time of a whole run (`BM_Run/<action>`) divided by its 32764 steps (327.63 s at 0.01 s) beside the\n"
      << "bare loop (`BM_Bare/{Free,Sine,Wave}`): the same recurrence with its values in local variables and no\n"
      << "checks, peaks or clearing. Each benchmark ran in " << duo.ProcessCount() << " processes, " << repetitions
      << " repetitions each, in random\n"
      << "turns with the others; a figure is the least of the processes' medians, the one the machine disturbed\n"
      << "least, and a ratio is taken between two such figures.\n"
      << "The free vibrations are set against the loop without ground motion, the\n"
      << "steady waves against the sine loop, the earthquake wave against the loop reading a stored ground\n"
      << "acceleration. The earthquake run reads its wave file within the run; the row below it takes the\n"
      << "reading, measured alone (`BM_ReadWave`), away again. These benchmarks keep freed memory in the heap,\n"
      << "as it settles in a program after its first run, so a repeated reading reuses its buffers' pages\n"
      << "rather than faulting them in afresh.\n\n"
      << RunSection(duo, mono) << '\n';
  // The order within this statement matters. widestSpreadPercent is filled by the Least calls of
  // RunSection and TickSection, and the chained << evaluates from left to right, so the figure has
  // to be written after both tables.
  out << "## Animation tick\n\n"
      << "CPU time of one tick of the display (`BM_Tick`: the step's drawing, boxes and the repaint it causes,\n"
      << "offscreen) early and late in a 320 s run, taken as above from " << duoTick.ProcessCount()
      << " processes: the cost must not\n"
      << "grow with the step.\n\n"
      << TickSection(duoTick, monoTick) << '\n'
      << "In this run the slowest process's median of one benchmark in the two tables above was up to "
      << Number(widestSpreadPercent, 0) << " %\nabove the least.\n\n";
  // On another platform the section is left out, tickFailed stays false, and an earlier report's
  // section of this name is carried over by KeptSections, as its heading is not among those
  // written.
  if (pacingPlatform == QLatin1String("xcb")) {
    out << "## Animation tick on a real display\n\n"
        << "CPU time of a real 10 s animation (`BM_Pacing`, below) on the xcb platform under Xvfb, from the key\n"
        << "press on 解析開始 to the end message drawn on the screen (the run, the display's opening, every tick and\n"
        << "the end message; the X server synced at both ends), divided by the ticks: the program's own (every\n"
        << "thread) and the X server's, which draws what the program sends, read from the scheduler\n"
        << "(`/proc/<pid>/schedstat`). Beside it, a bare Qt window over the same span (`BM_BareTick`): a key press\n"
        << "opens a window of the display's size, each tick on the same precise timer writes one number into one\n"
        << "box, and the same end message comes up: the least such a span can cost on this machine. The least of "
        << pacing.ProcessCount() << " rounds taken in\nturns.\n\n"
        << DisplayTickSection(pacing, tickFailed) << '\n';
  }
  out << "## Animation pacing\n\n"
      << "A real 10 s animation (`BM_Pacing`): each program's main window on the " << pacingPlatform << " platform,\n"
      << "the analysis time filled in, 動画表示 ticked and 解析開始 pressed, played to the end message. Wall time from the first\n"
      << "tick to the last against the timer's intervals (duosway Ts × 2500 ms, monosway Ts × 500 ms, at the\n"
      << "default Ts = 0.01 s), and the longest wait between two ticks; the check fails beyond ±2 %, or more than 2\n"
      << "points behind the bare window's ticks on the same timer in the same round (`BM_BareTick`, measured the same\n"
      << "way). Each round alone, then beside two processes that keep both cores busy.\n\n"
      << PacingSection(pacingRuns, pacingFailed) << '\n';
  out << "## Start-up and memory\n\n"
      << "Each program's `main` up to its first painted main window, as a child process (`BM_FirstWindow`,\n"
      << "probes `duosway_probe`, `monosway_probe`, `empty_window_probe`, each ending once its window has been\n"
      << "exposed and painted), on the " << startupPlatform
      << (startupPlatform == QLatin1String("xcb") ? " platform under Xvfb" : " platform")
      << ". Wall time from spawn to exit and peak resident\n"
      << "set (ru_maxrss), medians of " << startupRounds
      << " rounds taken in turns with a bare Qt program showing an empty window.\n\n"
      << StartupSection(startup) << '\n';
  out << "Resident set of one process (`BM_MainWindowMemory`, duosway, offscreen): an empty window, then the\n"
      << "main window shown, after a default run without the display and after the animation played to its end.\n\n"
      << MemorySection(duoMemory) << '\n';
  out << "## Reading earthquake records\n\n"
      << "CPU time to read a record of 30000 samples in each format (`BM_Read`), per sample, medians of "
      << "repetitions.\n\n"
      << RecordSection(records) << '\n';
  out << "## Response spectrum\n\n"
      << "Peak responses over a grid of periods for one record (`BM_Spectrum`) against a plain loop of the same\n"
      << "recurrence, one period after another (`BM_ScalarLoop`); and an edit in the spectrum window up to its\n"
      << "redrawn chart, offscreen (`BM_DampingChange`, `BM_RangeChange`).\n\n"
      << SpectrumSection(spectrum, spectrumWindow);
  out.flush();
  // Has to come after every section above, whose headings it looks up in text, and before the file
  // is replaced below, because the old report is read from the same path.
  out << KeptSections(ReadText(QString::fromLocal8Bit(argv[2])), text);
  problems.removeDuplicates();  // a run looked up for several rows is named once
  // Comes last because building the sections is what fills the list: each lookup and goal test
  // above may add to it.
  if (!problems.isEmpty()) {
    out << "\n## Problems in this run\n\n";
    for (const QString& problem : problems) out << "- " << problem << '\n';
  }
  out.flush();

  QSaveFile file(QString::fromLocal8Bit(argv[2]));
  // QSaveFile writes to a temporary file and puts it in place only on commit, so a failed write
  // leaves the old report whole, with the hand-measured sections that exist nowhere else.
  if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
    std::fprintf(stderr, "bench_report: cannot write %s\n", argv[2]);
    return 1;
  }
  std::fputs(text.toUtf8().constData(), stdout);
  // The report is written and printed even when this returns 1, so the figures behind a failure
  // can be read.
  return problems.isEmpty() && !pacingFailed && !tickFailed ? 0 : 1;
}
