// The interface's common library on its hot paths, each beside the plain Qt call it stands for:
// display texts of every value of the largest enumerations with the Russian catalogue installed
// beside QCoreApplication::translate with the same context and keys; 1 MB of mixed-plane text to
// wide text and back beside QString::toUcs4/fromUcs4 into the same containers; a cached selection
// list beside copying the same QVariantList. Ends with one ratio line per pair (ours over Qt's, the
// median of paired rounds by CPU time).
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QMetaEnum>
#include <QTranslator>
#include <string>
#include <utility>
#include <vector>

#include "KeepingReporter.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumConvert.h"

namespace {

namespace Ui = TolvaneCommon::Ui;
using Ui::EnumConvert;

constexpr const char* kContext = "TolvaneCommon::Ui::EnumConvert";

// Every value of the four largest enumerations with a text, and its English text (the key).
struct Keyed {
  std::vector<std::pair<int, QByteArray>> deviceTypes, variables, modes, roles;
};

template <class E>
std::vector<std::pair<int, QByteArray>> KeysOf() {
  std::vector<std::pair<int, QByteArray>> out;
  const QMetaEnum meta = QMetaEnum::fromType<E>();
  for (int i = 0; i < meta.keyCount(); ++i) {
    const QString english = EnumConvert::toString(static_cast<E>(meta.value(i)));
    if (!english.isEmpty()) out.emplace_back(meta.value(i), english.toUtf8());
  }
  return out;
}

Keyed* g_keys = nullptr;

template <class E>
void TextsOf(const std::vector<std::pair<int, QByteArray>>& keys) {
  for (const auto& [value, key] : keys) benchmark::DoNotOptimize(EnumConvert::toString(static_cast<E>(value)));
}

void Texts_Own(benchmark::State& state) {
  for (auto _ : state) {
    TextsOf<Ui::DeviceType>(g_keys->deviceTypes);
    TextsOf<Ui::CombinedVariableType>(g_keys->variables);
    TextsOf<Ui::IntercomOperationMode>(g_keys->modes);
    TextsOf<Ui::IntercomRole>(g_keys->roles);
  }
}

void TranslateAll(const std::vector<std::pair<int, QByteArray>>& keys) {
  for (const auto& [value, key] : keys)
    benchmark::DoNotOptimize(QCoreApplication::translate(kContext, key.constData()));
}

void Texts_Translate(benchmark::State& state) {
  for (auto _ : state) {
    TranslateAll(g_keys->deviceTypes);
    TranslateAll(g_keys->variables);
    TranslateAll(g_keys->modes);
    TranslateAll(g_keys->roles);
  }
}

// About 1 MB (in UTF-16 units) of Latin, Cyrillic, CJK and characters beyond the first plane.
const QString& MixedText() {
  static const QString text = [] {
    const QString pieces[] = {QStringLiteral("Intercom panel 42 connected to server A; "),
                              QString::fromUtf8("Пульт диспетчера № 7 подключён. "),
                              QString::fromUtf8("对讲机系统已连接。 "),
                              QString::fromUtf8("status \xF0\x9F\x94\x8A \xF0\x9F\x93\x9E \xF0\x90\x8D\x88 ok\n")};
    QString s;
    for (std::size_t i = 0; s.size() < (1 << 19); ++i) s += pieces[i % 4];
    return s;
  }();
  return text;
}

void WideConv_Own(benchmark::State& state) {
  const QString& text = MixedText();
  for (auto _ : state) {
    const std::wstring wide = QtCommon::qToStdWString(text);
    benchmark::DoNotOptimize(QtCommon::stdWToQString(wide));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size() * 2);
}

void WideConv_Ucs4(benchmark::State& state) {
  const QString& text = MixedText();
  for (auto _ : state) {
    const QList<uint> units = text.toUcs4();
    const std::wstring wide(units.begin(), units.end());
    benchmark::DoNotOptimize(
        QString::fromUcs4(reinterpret_cast<const char32_t*>(wide.data()), static_cast<qsizetype>(wide.size())));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size() * 2);
}

EnumConvert* g_conv = nullptr;

void CachedList_Own(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(g_conv->getAllIntercomOperationModes());
}

void CachedList_Copy(benchmark::State& state) {
  const QVariantList list = g_conv->getAllIntercomOperationModes();
  for (auto _ : state) {
    QVariantList copy = list;
    benchmark::DoNotOptimize(copy);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int qtArgc = 1;
  QCoreApplication app(qtArgc, argv);
  Keyed keys{KeysOf<Ui::DeviceType>(), KeysOf<Ui::CombinedVariableType>(), KeysOf<Ui::IntercomOperationMode>(),
             KeysOf<Ui::IntercomRole>()};
  g_keys = &keys;
  QTranslator russian;
  if (!russian.load(QStringLiteral(":/tolvane/common/translations/ru_RU"))) {
    std::fprintf(stderr, "the common catalogue is missing\n");
    return 1;
  }
  QCoreApplication::installTranslator(&russian);
  EnumConvert conv;  // as the QML engine makes it, in the language in force
  g_conv = &conv;
  bench::Compare("texts", Texts_Own, "translate", Texts_Translate);
  bench::Compare("wide_conv", WideConv_Own, "ucs4", WideConv_Ucs4);
  bench::Compare("cached_list", CachedList_Own, "copy", CachedList_Copy);
  return RunKeeping(argc, argv, [](const KeepingReporter& r) {
    PrintRatio("uicommon.text_vs_translate", r.Paired("texts"));
    PrintRatio("uicommon.wide_conv_vs_ucs4", r.Paired("wide_conv"));
    PrintRatio("uicommon.cached_list_vs_copy", r.Paired("cached_list"));
  });
}
