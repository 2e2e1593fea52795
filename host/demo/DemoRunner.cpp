/*
 * Plays the steps in order on one session and judges each by the calls the host recorded, the
 * step's own check and its picture. Problems are collected instead of ending the run, so one
 * failing step does not keep later ones from being played.
 */
#include "host/demo/DemoRunner.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>

#include "host/demo/DemoSession.h"

namespace vexa::demo {

std::vector<host::HostCall> Requests(const std::vector<host::HostCall>& calls)
{
    // The set names what to drop, so a host method that is not in it counts as a request. A new
    // method that only answers a question has to be added here, or it appears in the printed
    // lines.
    static const std::set<std::string> answers{"InitDornConvertUtility",
                                               "FormatPrice",
                                               "FormatFloatingValueToString",
                                               "FormatOTE",
                                               "UnformatPrice",
                                               "WriteLog",
                                               "GetColor",
                                               "GetCurrentAccount",
                                               "GetAccountByFCMAcctID",
                                               "GetCurrentAccountMode",
                                               "IsTIEnabledForAccount",
                                               "IsSetFocusAllowed",
                                               "GetDefaultQty",
                                               "get_GreekType",
                                               "FormatGreek",
                                               "GetUnderlyingPriceAsString",
                                               "get_CurrentOptionModelAbbr",
                                               "GetTheoV",
                                               "ConvertKetraSymbolToGWSymbol",
                                               "CreateTransactionBalloon",
                                               "Balloon.get_Visible",
                                               "GetConnectionString",
                                               "QueryInterface"};
    std::vector<host::HostCall> requests;
    for (const host::HostCall& call : calls)
        if (!answers.count(call.method))
            requests.push_back(call);
    return requests;
}

std::vector<std::string> MissingRequests(const DemoStep& step, const std::vector<host::HostCall>& calls)
{
    std::vector<std::string> missing;
    // Only presence counts, not order or number of calls. RunScript passes the unfiltered calls,
    // so a step may also expect a method that Requests leaves out, such as GetDefaultQty.
    for (const std::string& method : step.expected)
        if (std::none_of(calls.begin(), calls.end(), [&](const host::HostCall& c) { return c.method == method; }))
            missing.push_back(method);
    return missing;
}

std::string PictureName(int number, const std::string& name)
{
    char prefix[16];
    // Two digits are the minimum, not a limit: 7 gives "07-" and 123 gives "123-". Names therefore
    // sort in playing order up to step 99.
    std::snprintf(prefix, sizeof prefix, "%02d-", number);
    return prefix + name + ".png";
}

int RunScript(DemoSession& session, const DemoScript& script, const std::filesystem::path& output, std::ostream& out)
{
    int failures = 0;
    int number = 0;
    for (const DemoStep& step : script) {
        ++number;
        session.Host().ClearCalls();
        step.run(session);
        session.Pump();
        // Copied after the pump, so calls made while messages and painting are handled belong to
        // this step, and before the check, so calls the check causes are not counted.
        const std::vector<host::HostCall> calls = session.Host().Calls();

        std::ostringstream line;
        line << (number < 10 ? "0" : "") << number << " " << step.action << ":";
        const std::vector<host::HostCall> requests = Requests(calls);
        if (requests.empty())
            line << " no host request";
        for (std::size_t i = 0; i < requests.size(); ++i)
            line << (i ? ", " : " ") << requests[i];

        std::vector<std::string> problems;
        for (const std::string& method : MissingRequests(step, calls))
            problems.push_back("expected " + method + " was not requested");
        // The check is optional; an empty text from it means the step passed, anything else is
        // printed as the problem.
        if (step.check) {
            const std::string failed = step.check(session);
            if (!failed.empty())
                problems.push_back(failed);
        }
        // The picture comes after the check, so it shows whatever the check left on the screen,
        // and a step that has already failed still gets one.
        const std::filesystem::path picture = output / PictureName(number, step.name);
        if (!session.WriteScreen(picture) || !std::filesystem::exists(picture))
            problems.push_back("the picture " + picture.string() + " was not written");
        out << line.str() << "\n";
        for (const std::string& problem : problems)
            out << "   FAILED: " << problem << "\n";
        // Counts steps, not problems: a step with three problems adds one.
        if (!problems.empty())
            ++failures;
    }
    out << (failures ? "The demo failed in " + std::to_string(failures) + " step(s). " : "The demo passed. ")
        << "Pictures in " << output.string() << "\n";
    return failures ? 1 : 0;
}

}  // namespace vexa::demo
