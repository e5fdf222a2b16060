/*
 * Reduces series of samples to a few figures, builds JSON records and writes them one per line. A
 * Record keeps every value already encoded as JSON text, so json only joins the fields and appends
 * the machine's facts. Report owns the output file and passes its Machine to each record, so
 * setMachine must be called before the first write for those facts to appear. Records and table
 * lines are flushed one by one, which keeps earlier results if a later benchmark crashes.
 */
#include "BenchReport.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <thread>

#include <stdlib.h>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/ScopedTimer.h"

namespace bench {

// Takes its own copy because it sorts the samples; the caller's order is untouched.
Summary summarize(std::vector<double> samples)
{
    Summary s;
    s.count = samples.size();
    if (samples.empty())
        return s;
    std::sort(samples.begin(), samples.end());
    // The rank is counted from 1 and rounded up: ten samples give rank 5 for the median and rank
    // 10 (from 9.5) for p95. The result is always a real sample, so an even count yields the lower
    // middle one, not an average.
    auto rank = [&](double p) {
        const size_t r = static_cast<size_t>(std::ceil(p * static_cast<double>(samples.size())));
        return samples[std::min(samples.size(), std::max<size_t>(r, 1)) - 1];
    };
    s.median = rank(0.5);
    s.p95 = rank(0.95);
    s.max = samples.back();
    double total = 0;
    for (double v : samples)
        total += v;
    s.mean = total / static_cast<double>(samples.size());
    return s;
}

Machine readMachine(bool haveContext)
{
    Machine m;
    m.cores = std::thread::hardware_concurrency();
    if (haveContext) {
        auto text = [](GLenum name) {
            // glGetString may return null, from which a std::string must not be built.
            const auto* value = reinterpret_cast<const char*>(glGetString(name));
            return std::string(value ? value : "");
        };
        m.glVendor = text(GL_VENDOR);
        m.glRenderer = text(GL_RENDERER);
        m.glVersion = text(GL_VERSION);
    }
    // A variable that is set but empty counts as unset.
    const char* threads = std::getenv("LP_NUM_THREADS");
    m.llvmpipeThreads = threads && *threads ? threads : "default";
#ifdef E2D_BENCH_BUILD_TYPE
    m.buildType = E2D_BENCH_BUILD_TYPE;
#endif
    m.scopedTimers = e2d::scopedtimer::compiledIn();
    return m;
}

std::string jsonString(const std::string& text)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    return std::string(buffer.GetString(), buffer.GetSize());
}

Record::Record(const std::string& benchmark, const std::string& name)
{
    set("benchmark", benchmark);
    set("name", name);
}

Record& Record::set(const std::string& key, double value)
{
    // JSON has no NaN or infinity, so those become null. Six significant digits are kept:
    // 1234567.0 is written as 1.23457e+06, so exact counts belong in the long overload.
    char text[64];
    if (std::isfinite(value))
        std::snprintf(text, sizeof text, "%.6g", value);
    else
        std::snprintf(text, sizeof text, "null");
    _fields.emplace_back(key, text);
    return *this;
}

Record& Record::set(const std::string& key, long value)
{
    _fields.emplace_back(key, std::to_string(value));
    return *this;
}

Record& Record::set(const std::string& key, const std::string& value)
{
    _fields.emplace_back(key, jsonString(value));
    return *this;
}

// A string literal would convert to bool in preference to std::string, so the const char* overload
// must stay beside this one.
Record& Record::set(const std::string& key, bool value)
{
    _fields.emplace_back(key, value ? "true" : "false");
    return *this;
}

Record& Record::set(const std::string& key, const Summary& summary)
{
    // The first summary sets the sample count; a later one with a different count does not change
    // it.
    if (std::none_of(_fields.begin(), _fields.end(), [](const auto& f) { return f.first == "samples"; }))
        set("samples", static_cast<long>(summary.count));
    set(key + "_median", summary.median);
    set(key + "_p95", summary.p95);
    set(key + "_max", summary.max);
    return *this;
}

std::string Record::json(const Machine& machine) const
{
    // Every field may end in a comma because the machine object always follows.
    std::string out = "{";
    for (const auto& [key, value] : _fields)
        out += jsonString(key) + ":" + value + ",";
    // The load is sampled when the record is written, not when the measurement began, and reads
    // 0.00 if the system gives none.
    double load[1] = {0};
    const bool haveLoad = getloadavg(load, 1) == 1;
    char loadText[32];
    std::snprintf(loadText, sizeof loadText, "%.2f", haveLoad ? load[0] : 0.0);
    out += "\"machine\":{\"cores\":" + std::to_string(machine.cores) + ",\"load_average_1min\":" + loadText +
        ",\"gl_vendor\":" + jsonString(machine.glVendor) + ",\"gl_renderer\":" + jsonString(machine.glRenderer) +
        ",\"gl_version\":" + jsonString(machine.glVersion) +
        ",\"llvmpipe_threads\":" + jsonString(machine.llvmpipeThreads) +
        ",\"build_type\":" + jsonString(machine.buildType) +
        ",\"scoped_timers\":" + (machine.scopedTimers ? "true" : "false") +
        ",\"malloc_thresholds\":\"mmap 32 MiB, trim 256 MiB, fixed by the harness\"}}";
    return out;
}

Report::Report(const std::string& path)
    : _file(std::fopen(path.c_str(), "wb"))
{
}

Report::~Report()
{
    if (_file)
        std::fclose(_file);
}

void Report::write(const Record& record)
{
    // If the file did not open, records are dropped while table lines are still printed; ok tells
    // the caller.
    if (!_file)
        return;
    const std::string text = record.json(_machine) + "\n";
    std::fwrite(text.data(), 1, text.size(), _file);
    std::fflush(_file);
}

void Report::line(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::printf("\n");
    std::fflush(stdout);
}

void Report::note(const std::string& benchmark, const std::string& text)
{
    // The text goes in as an argument, never as the format, so a percent sign in it is harmless.
    line("  note (%s): %s", benchmark.c_str(), text.c_str());
    write(Record(benchmark, "note").set("text", text));
}

} // namespace bench
