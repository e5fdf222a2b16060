#pragma once
// What the bench program reports: the summary of a series of samples, one JSON-lines record
// per measurement (each with the machine's facts) and a short table on standard output.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct Summary {
    size_t count = 0;
    double median = 0;
    double p95 = 0;
    double max = 0;
    double mean = 0;
};
// Nearest-rank percentiles; all zero for no samples.
Summary summarize(std::vector<double> samples);

// The facts a result depends on, repeated in every record.
struct Machine {
    unsigned cores = 0;
    std::string glVendor;
    std::string glRenderer;
    std::string glVersion;
    // The software rasteriser's worker threads as set for this run ("default" when Mesa chooses).
    std::string llvmpipeThreads;
    std::string buildType;
    bool scopedTimers = false;
};
// Reads the GL strings of the current context (empty when there is none).
Machine readMachine(bool haveContext);

class Record {
public:
    Record(const std::string& benchmark, const std::string& name);
    Record& set(const std::string& key, double value);
    Record& set(const std::string& key, long value);
    Record& set(const std::string& key, int value) { return set(key, static_cast<long>(value)); }
    Record& set(const std::string& key, const std::string& value);
    Record& set(const std::string& key, const char* value) { return set(key, std::string(value)); }
    Record& set(const std::string& key, bool value);
    // key_median, key_p95, key_max (and the sample count once per record).
    Record& set(const std::string& key, const Summary& summary);
    std::string json(const Machine& machine) const;

private:
    std::vector<std::pair<std::string, std::string>> _fields;
};

class Report {
public:
    explicit Report(const std::string& path);
    ~Report();
    bool ok() const { return _file != nullptr; }
    void setMachine(const Machine& machine) { _machine = machine; }
    const Machine& machine() const { return _machine; }
    void write(const Record& record);
    // One line of the standard-output table.
    void line(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // A remark on standard output and in the records (a skipped peer, a missing feature).
    void note(const std::string& benchmark, const std::string& text);

private:
    std::FILE* _file = nullptr;
    Machine _machine;
};

std::string jsonString(const std::string& text);

} // namespace bench
