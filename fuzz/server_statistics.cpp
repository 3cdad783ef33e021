// Fuzz target of a server statistics answer as the console's server metrics source reads it: the
// input is the answer's text, handed to the source for each server; the core text and every cell
// of every table and side must come out without fault, and a figure's cell is a number's text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "base/utfconv.h"
#include "ui/diagnostics/ServerMetricsSource.h"

// After Qt, whose headers meet the REST library's U() macro otherwise.
#include "../tests/ui/data/fakes/FakeRestClient.h"

using namespace TolVoder::Ui;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::wstring answer = text::UTF8_UTF16(std::string(reinterpret_cast<const char*>(data), size));
  // The answers come in by hand: the client only has to exist.
  RestApi::fakes::FakeRestClient client;
  ServerMetricsSource source(client);
  QString core;
  QObject::connect(&source, &ServerMetricsSource::serverACoreStatisticsChanged,
                   [&](const QString& text) { core = text; });
  source.UpdateServerStats(answer, Redundancy::RedundancyRoleA);
  source.UpdateServerStats(answer, Redundancy::RedundancyRoleB);
  FUZZ_CHECK(core.isEmpty() || core.endsWith(QLatin1Char('\n')));
  for (int side = 0; side <= 3; ++side)
    for (int type = 0; type <= 3; ++type)
      for (int row = -1; row <= 10; ++row)
        for (int role = 257; role <= 265; ++role) {
          const QVariant cell = source.GetData(static_cast<MetricsModelRole>(role), row,
                                               static_cast<MetricsTableType>(type), static_cast<MetricsSide>(side));
          const bool figure = role >= static_cast<int>(MetricsModelRole::Avg) &&
                              role <= static_cast<int>(MetricsModelRole::Steps) && cell.isValid();
          if (figure) {
            bool number = false;
            cell.toString().toLongLong(&number);
            FUZZ_CHECK(number);
          }
        }
  return 0;
}
