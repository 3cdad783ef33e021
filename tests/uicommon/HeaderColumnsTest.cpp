// A header view over a table model that outlives it: gone, it leaves nothing on the model, so
// the model's later title changes (a language switch) reach only live views. The cells draw no
// text: nothing here needs the fonts, whose library keeps a cache to the process's end.
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <memory>

#include "UiCommonTestSupport.h"
#include "uicommon/HeaderColumns.h"
#include "uicommon/UiQmlModule.h"

namespace {

class Titles : public QStandardItemModel {
 public:
  Titles() : QStandardItemModel(2, 3) { setHorizontalHeaderLabels({"a", "b", "c"}); }
  int HeaderListeners() const { return receivers(SIGNAL(headerDataChanged(Qt::Orientation, int, int))); }
};

TEST(HeaderColumns, AHeaderViewThatIsGoneLeavesNothingOnItsModel) {
  test::App();
  Titles titles;
  QQmlEngine engine;
  TolvaneCommon::Ui::RegisterQmlModule();
  engine.rootContext()->setContextProperty("titles", &titles);
  QQmlComponent component(&engine);
  component.setData(R"(import QtQuick
import QtQuick.Controls
import tolvane_common.gui
Item {
    width: 300; height: 200
    property alias shown: loader.active
    property var header: loader.item ? loader.item.header : null
    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: Item {
            property alias header: header
            HorizontalHeaderView { id: header; width: 300; height: 30; syncView: table
                model: HeaderColumns { source: table.model }
                delegate: Item { implicitWidth: 50; implicitHeight: 20 } }
            TableView { id: table; y: 30; width: 300; height: 150; model: titles
                delegate: Item { implicitWidth: 50; implicitHeight: 20 } }
        }
    }
})",
                    QUrl());
  const int before = titles.HeaderListeners();
  std::unique_ptr<QObject> root(component.create());
  ASSERT_TRUE(root) << component.errorString().toStdString();
  auto* header = root->property("header").value<QObject*>();
  ASSERT_NE(header, nullptr);
  auto* columns = header->property("model").value<TolvaneCommon::Ui::HeaderColumns*>();
  ASSERT_NE(columns, nullptr);
  EXPECT_EQ(columns->columnCount(), 3);
  EXPECT_EQ(columns->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "b");
  // A title change while shown reaches the header's model.
  QSignalSpy retitled(columns, &QAbstractItemModel::headerDataChanged);
  titles.setHeaderData(1, Qt::Horizontal, "B");
  EXPECT_EQ(retitled.count(), 1);
  EXPECT_GT(titles.HeaderListeners(), before);

  root->setProperty("shown", false);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(titles.HeaderListeners(), before);
  titles.setHeaderData(0, Qt::Horizontal, "A");  // nobody left to call
}

TEST(HeaderColumns, FollowsTheColumnsOfItsSource) {
  test::App();
  Titles titles;
  TolvaneCommon::Ui::HeaderColumns columns;
  QSignalSpy resets(&columns, &QAbstractItemModel::modelReset);
  columns.setSource(&titles);
  EXPECT_EQ(columns.rowCount(), 1);
  titles.insertColumn(1);
  titles.removeColumn(0);
  EXPECT_EQ(columns.columnCount(), 3);
  EXPECT_EQ(resets.count(), 3);  // the source set, a column added, one taken away
  {
    auto gone = std::make_unique<Titles>();
    columns.setSource(gone.get());
  }
  EXPECT_EQ(columns.source(), nullptr);
  EXPECT_EQ(columns.columnCount(), 0);
}

}  // namespace
