// The refresh path inside the program, on Qt's offscreen platform: for one click on a cell and
// for the clear, how long until the window is repainted and idle again, how many paints of the
// client area and runs of the refresh handler it took, and which other widgets repainted.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tests/support/QtHandles.h"
#include "tests/support/TestApplication.h"
#include "tests/support/WindowInput.h"
#include "window/Unit1.h"

namespace {

// Counts the paint events that reach each watched widget.
class PaintCounter : public QObject {
 public:
  // Widgets may share a kind, and their paints are then added together: the eight panels all count
  // under "panel".
  void Watch(QWidget* widget, std::string kind) {
    kinds_[widget] = std::move(kind);
    widget->installEventFilter(this);
  }
  // Leaves an empty map behind, so each call returns only the paints since the previous call.
  std::map<std::string, int> Take() { return std::exchange(counts_, {}); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++counts_[kinds_[watched]];
    }
    // Returning false passes the event on to the widget; returning true would swallow the paint
    // being measured.
    return false;
  }

 private:
  std::map<QObject*, std::string> kinds_;
  std::map<std::string, int> counts_;
};

struct Sample {
  double microseconds = 0;
  std::map<std::string, int> paints;
};

// Needs at least one sample, because it reads the first, middle and last of the sorted times and
// divides by the number of samples. For an even number the median is the upper of the two middle
// values: with 500 runs, index 250.
void PrintSeries(const char* name, const std::vector<Sample>& samples, int refreshes) {
  std::vector<double> times;
  times.reserve(samples.size());
  for (const Sample& s : samples) {
    times.push_back(s.microseconds);
  }
  std::sort(times.begin(), times.end());
  std::printf(
      "  \"%s\": {\"runs\": %zu, \"min_us\": %.1f, \"median_us\": %.1f, \"max_us\": %.1f, "
      "\"refreshes\": %.3f, \"paints\": {",
      name, times.size(), times.front(), times[times.size() / 2], times.back(),
      static_cast<double>(refreshes) / static_cast<double>(samples.size()));
  // Paints per run of each kind of widget, as seen in every run (min..max).
  std::map<std::string, std::pair<int, int>> range;
  for (const Sample& s : samples) {
    for (const char* kind : {"client", "box", "panel", "button"}) {
      const auto found = s.paints.find(kind);
      // A kind missing from a run's map was not painted in that run and counts as 0, so it still
      // lowers the minimum.
      const int n = found != s.paints.end() ? found->second : 0;
      // The first run seeds both ends, so the minimum does not start from a false 0. Runs with 3,
      // 2 and 4 paints end as [2, 4].
      auto [it, fresh] = range.try_emplace(kind, n, n);
      it->second = {std::min(it->second.first, n), std::max(it->second.second, n)};
    }
  }
  bool first = true;
  for (const auto& [kind, minmax] : range) {
    std::printf("%s\"%s\": [%d, %d]", first ? "" : ", ", kind.c_str(), minmax.first, minmax.second);
    first = false;
  }
  std::printf("}}");
}

}  // namespace

using testing_support::SurfaceOf;
using testing_support::WidgetOf;

int main(int argc, char** argv) {
  // Set before the application is constructed, since Qt chooses its platform plugin then. A value
  // already in the environment wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  const int runs = argc > 1 ? std::atoi(argv[1]) : 500;
  vcl::TApplication application(argc, argv);
  vcl::Application->CreateForm(Form1);
  testing_support::Settle();

  int refreshes = 0;
  const vcl::TNotifyEvent refresh = Form1->OnPaint();
  // The wrapper counts a run and then calls the form's own handler, so the refresh still does its
  // work. It captures locals by reference, so they must live until the form is destroyed at the
  // end of main.
  Form1->SetOnPaint([&](vcl::TObject* sender) {
    ++refreshes;
    refresh(sender);
  });
  PaintCounter counter;
  counter.Watch(SurfaceOf(*Form1), "client");
  for (auto* box : {Form1->Edit1, Form1->Edit2, Form1->Edit3}) {
    counter.Watch(WidgetOf(*box), "box");
  }
  for (auto* panel : {Form1->Panel1, Form1->Panel2, Form1->Panel3, Form1->Panel4, Form1->Panel5,
                      Form1->Panel6, Form1->Panel7, Form1->Panel8}) {
    counter.Watch(WidgetOf(*panel), "panel");
  }
  counter.Watch(WidgetOf(*Form1->Button1), "button");

  testing_support::Mouse mouse;
  const auto measure = [&](const QString& script) {
    // Discards paints counted before this measurement, such as those of the Panel3 click.
    counter.Take();
    QElapsedTimer clock;
    clock.start();
    mouse.Run(script);
    testing_support::Settle();
    // Braced initializers are evaluated left to right, so the clock is read before the counts are
    // taken.
    return Sample{static_cast<double>(clock.nsecsElapsed()) / 1000.0, counter.Take()};
  };

  std::vector<Sample> clicks;
  std::vector<Sample> clears;
  int clickRefreshes = 0;
  int clearRefreshes = 0;
  for (int run = 0; run < runs; ++run) {
    int before = refreshes;
    clicks.push_back(measure(QStringLiteral("click:Label1")));
    clickRefreshes += refreshes - before;
    mouse.Run(QStringLiteral("click:Panel3"));  // something to clear besides Label1
    // The Panel3 click must finish refreshing before the next snapshot of the counter, or its
    // refresh would be charged to the clear.
    testing_support::Settle();
    before = refreshes;
    clears.push_back(measure(QStringLiteral("click:Button1")));
    clearRefreshes += refreshes - before;
  }
  std::printf("{\n");
  PrintSeries("click", clicks, clickRefreshes);
  std::printf(",\n");
  PrintSeries("clear", clears, clearRefreshes);
  std::printf("\n}\n");
  vcl::Application->DestroyForm(Form1);
  return 0;
}
