#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Console reporter that remembers each repetition's CPU time per iteration, then prints every
// measured benchmark's median as a ratio against the median of the baseline it is paired with.
// Run with several repetitions, interleaved, so that drift of the machine hits both sides alike.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    struct Pairing
    {
        std::string measured;
        std::string baseline;
    };

    void ReportRuns (const std::vector<Run>& runs) override
    {
        for (const auto& run : runs)
        {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                cpuTimesPerIteration[run.run_name.str()].push_back (run.GetAdjustedCPUTime());
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                reportedMedians[run.run_name.str()] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns (runs);
    }

    // Adds interleaved repetitions unless the command line chooses its own.
    static std::vector<char*> withDefaultRepetitions (int argc, char** argv)
    {
        static char repetitions[] = "--benchmark_repetitions=9";
        static char interleaving[] = "--benchmark_enable_random_interleaving=true";
        static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
        std::vector<char*> arguments (argv, argv + argc);
        const bool chosen = std::any_of (arguments.begin(), arguments.end(),
                                         [] (const char* argument) { return std::string (argument).rfind ("--benchmark_repetitions", 0) == 0; });
        if (! chosen)
            arguments.insert (arguments.end(), { repetitions, interleaving, aggregatesOnly });
        return arguments;
    }

    // Prints the ratios and returns the largest one (0 when nothing could be paired).
    double printRatios (const std::vector<Pairing>& pairings) const
    {
        double largest = 0.0;
        std::printf ("\n%-48s %-40s %8s\n", "measured", "baseline", "ratio");
        for (const auto& pairing : pairings)
        {
            const double measured = median (pairing.measured);
            const double baseline = median (pairing.baseline);
            if (measured <= 0.0 || baseline <= 0.0)
                continue;
            const double ratio = measured / baseline;
            largest = ratio > largest ? ratio : largest;
            std::printf ("%-48s %-40s %8.3f\n", pairing.measured.c_str(), pairing.baseline.c_str(), ratio);
        }
        return largest;
    }

private:
    double median (const std::string& name) const
    {
        if (const auto reported = reportedMedians.find (name); reported != reportedMedians.end())
            return reported->second;

        const auto found = cpuTimesPerIteration.find (name);
        if (found == cpuTimesPerIteration.end() || found->second.empty())
            return 0.0;
        auto times = found->second;
        std::sort (times.begin(), times.end());
        const auto middle = times.size() / 2;
        return times.size() % 2 == 1 ? times[middle] : 0.5 * (times[middle - 1] + times[middle]);
    }

    std::map<std::string, std::vector<double>> cpuTimesPerIteration;
    std::map<std::string, double> reportedMedians;
};
