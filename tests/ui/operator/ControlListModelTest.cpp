// The control cells over the real data manager and its device tree, an in-memory cell storage
// and a record of the mark signals the data manager would hear.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <functional>

#include "MatrixTestSupport.h"
#include "ui/data/AbonentObject.h"
#include "ui/operator/ControlListModel.h"

// Readable failures.
static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

using namespace TolVoder::Ui;
using test::Group;
using test::Shared;
using CM = ControlListModel;

// Stands in for the persistent store as a plain list, so a test can compare what the model stored
// with what the model shows, or plant stored cells before a read. An empty cell is kept as "-",
// which keeps rows countable and readable in a failure.
class MemoryCellStorage final : public IControlListStorage {
 public:
  // Pads the list with "-" until the index exists, so storing at index 2 of an empty list leaves
  // "-", "-" and then the id. An empty id is written as "-", the same mark the padding uses.
  void StoreCell(unsigned long index, const QString& abonentId) override {
    const auto at = static_cast<qsizetype>(index);
    while (cells.size() <= at) cells.append("-");
    cells[at] = abonentId.isEmpty() ? "-" : abonentId;
  }
  // Later cells move up by one, as the model's rows do on a delete. An index past the end is
  // ignored.
  void RemoveCell(unsigned long index) override {
    if (static_cast<qsizetype>(index) < cells.size()) cells.removeAt(static_cast<qsizetype>(index));
  }
  void RemoveAllCells() override { cells.clear(); }
  // Keeps the number of cells and blanks each one, unlike RemoveAllCells, which leaves a length of
  // zero.
  void ClearAllCells() override { cells.fill("-"); }
  std::vector<std::wstring> ReadStorageCells() override {
    std::vector<std::wstring> out;
    // Turns "-" back into an empty string, the reverse of StoreCell, so the marker never reaches
    // the model as an abonent id.
    for (const QString& id : cells) out.push_back(id == "-" ? std::wstring() : id.toStdWString());
    return out;
  }

  QStringList cells;  // "-" for an empty cell
};

// The fixture's devices with groups on some abonents and the DECT handset made a router.
std::vector<RestApi::Device> Devices() {
  std::string json = test::RestFixture("devices.json");
  // Splices a GroupId in front of the first "Id" entry with this exact value. The quotes in the
  // key keep it from matching inside a longer id or a longer key name. An id absent from the
  // fixture makes find return npos and replace throw std::out_of_range, so a renamed fixture
  // abonent fails at once.
  const auto join = [&json](const std::string& abonent, const std::string& group) {
    const std::string key = "\"Id\":\"" + abonent + "\"";
    json.replace(json.find(key), key.size(), "\"GroupId\":\"" + group + "\"," + key);
  };
  // Three abonents of different devices share g-red and one is in g-blue, which gives the group
  // test a run of three followed by a different group. The KP404-2 abonents get no group here.
  join("VIRT-1.01", "g-red");
  join("TRUNK-1X.01", "g-red");
  join("SIP-1.01", "g-red");
  join("SIP-1.02", "g-blue");
  const std::string unit = "\"AbonentType\":\"Unit\"";
  // Only the first "Unit" in the text is changed, so the order of the fixture decides which
  // abonent becomes the router. DectRouterIsNeverPlaced relies on it being DECT-1.01.
  json.replace(json.find(unit), unit.size(), "\"AbonentType\":\"Router\"");
  return RestHelper::JsonStringToVector<RestApi::Device>(json);
}

// Joins the loaded data manager, the model under test and its storage, and writes each mark signal
// to `log` as one line of text. Tests can then compare the signals' order, number and ids with a
// single list.
class ControlCells : public ::testing::Test, public test::LoadedManager {
 public:
  ControlCells() {
    manager->ResetDevices(std::make_shared<std::vector<RestApi::Device>>(Devices()));
    manager->ResetMatrixGroups(
        Shared<RestApi::Group>({Group(L"g-red", L"Red", 0xff0000), Group(L"g-blue", L"Blue", 0x0000ff)}));
    // Built once the devices and groups are in the manager, so the model starts over a filled
    // tree. The signals are connected after this, so the log holds nothing from construction.
    cells = std::make_unique<CM>(manager->DevAboSlotTree(), *manager, storage);
    tester = test::Tester(cells.get());
    // The ids arrive in a std::set, so they are logged sorted and without duplicates, whatever
    // rows they stand in. An empty set reads "reset {}".
    QObject::connect(cells.get(), &CM::controlledAbonentsReset, [this](const std::set<std::wstring>& ids) {
      QStringList names;
      for (const std::wstring& id : ids) names << QString::fromStdWString(id);
      log << "reset {" + names.join(",") + "}";
    });
    QObject::connect(cells.get(), &CM::abonentAssignedToControlCell,
                     [this](const std::wstring& id) { log << "assigned " + QString::fromStdWString(id); });
    QObject::connect(cells.get(), &CM::abonentRemovedFromAllControlCells,
                     [this](const std::wstring& id) { log << "removed " + QString::fromStdWString(id); });
    // The id here is that of the device which lost abonents, not of an abonent: removing SIP-1.01
    // logs "gone from SIP-1".
    QObject::connect(cells.get(), &CM::abonentRemovedDeviceNotify,
                     [this](const std::wstring& id) { log << "gone from " + QString::fromStdWString(id); });
  }

  QPersistentModelIndex Abo(const char* id) const {
    return manager->DevAboSlotTree().GetAbonentPersistentModelIndexById(id);
  }
  QPersistentModelIndex Dev(const char* id) const {
    return manager->DevAboSlotTree().getDevicePersistentModelIndex(id);
  }
  // The cells' abonent ids in row order; "-" for an empty cell.
  QStringList Ids() const {
    QStringList out;
    for (int row = 0; row < cells->rowCount(); ++row) {
      // Reads through the model's public role and not from the storage, so the two can be checked
      // against each other where they are meant to differ.
      const QString id = cells->index(row).data(CM::AbonentIdRole).toString();
      out << (id.isEmpty() ? "-" : id);
    }
    return out;
  }
  // Cells filled in order, storage and log emptied afterwards.
  void Fill(const QStringList& ids) {
    // Expects a model without cells: each entry then lands exactly at the end. For {"SIP-1.01",
    // "-"} the assign to row 0 grows the empty list by one and addCells(1) makes row 1.
    for (int row = 0; row < ids.size(); ++row) {
      if (ids[row] == "-") cells->addCells(1);
      else cells->assign(Abo(ids[row].toUtf8().constData()), row);
    }
    // Drops the marks raised by the filling, so a test sees only those of its own step. The
    // storage keeps the cells just filled, and the expected stored lists build on that.
    log.clear();
  }
  // Gives, per row, how many cells directly to its right continue the same group, so a run of
  // three reads 2, 1, 0.
  std::vector<unsigned> Counts() const {
    std::vector<unsigned> out;
    for (int row = 0; row < cells->rowCount(); ++row)
      out.push_back(cells->index(row).data(CM::RightAdjacentSameGroupCountRole).toUInt());
    return out;
  }

  // Declared before `cells`, which is constructed with it, so the storage is destroyed after the
  // model. For the same reason `tester` follows `cells`: it goes before the model it watches.
  MemoryCellStorage storage;
  std::unique_ptr<CM> cells;
  std::unique_ptr<QAbstractItemModelTester> tester;
  QStringList log;
};

// One row of the step table: the cells to start from, the action, and then the three results
// expected of it. `after` is what the model shows, `stored` what the storage holds and `marks` the
// signals in order. They are separate because some actions change one and not another.
struct StepCase {
  const char* name;
  QStringList before;
  std::function<void(ControlCells&)> step;
  QStringList after;
  QStringList stored;
  QStringList marks;
};

// Without this GoogleTest would print the parameter as raw bytes. It has to be in the namespace of
// StepCase to be found by argument-dependent lookup.
void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

class ControlCellSteps : public ControlCells, public ::testing::WithParamInterface<StepCase> {};

// The storage is compared with a list of its own, so a step that updates the rows but forgets to
// store them fails here, as does one that stores a change it should keep in memory.
TEST_P(ControlCellSteps, ChangeTheCellsTheStoredListAndTheMarks) {
  const StepCase& c = GetParam();
  Fill(c.before);
  c.step(*this);
  EXPECT_EQ(Ids(), c.after);
  EXPECT_EQ(storage.cells, c.stored);
  EXPECT_EQ(log, c.marks);
}

// Rows 0 and 2 are taken and rows 1, 3 and 4 are free, so the device cases can tell filling from a
// given row, filling from the top and growing past the end. It must stay above kSteps, whose
// initialization copies it.
const QStringList kFive{"VIRT-1.01", "-", "SIP-1.01", "-", "-"};

// The fields are positional: name, before, step, after, stored, marks. The device cases use
// KP404-2, whose two abonents need two cells: from row 3 they take rows 3 and 4, while without a
// row they take the free rows 1 and 3.
const StepCase kSteps[] = {StepCase{"AbonentIntoTheFirstFreeCell",
                                    {"SIP-1.01", "-"},
                                    [](ControlCells& t) { t.cells->assign(t.Abo("KP404-2.01")); },
                                    {"SIP-1.01", "KP404-2.01"},
                                    {"SIP-1.01", "KP404-2.01"},
                                    {"assigned KP404-2.01"}},
                           StepCase{"AbonentAppendedWhenEveryCellIsTaken",
                                    {"SIP-1.01"},
                                    [](ControlCells& t) { t.cells->assign(t.Abo("KP404-2.01")); },
                                    {"SIP-1.01", "KP404-2.01"},
                                    {"SIP-1.01", "KP404-2.01"},
                                    {"assigned KP404-2.01"}},
                           StepCase{"AbonentPastTheEndGrowsTheList",
                                    {},
                                    [](ControlCells& t) { t.cells->assign(t.Abo("SIP-1.02"), 2); },
                                    {"-", "-", "SIP-1.02"},
                                    {"-", "-", "SIP-1.02"},
                                    {"assigned SIP-1.02"}},
                           StepCase{"ReplacingTheLastOccurrenceReportsItFirst",
                                    {"SIP-1.01", "VIRT-1.01", "VIRT-1.01"},
                                    [](ControlCells& t) {
                                      // SIP-1.01 stood in this cell only, so its removal is
                                      // reported, and before the new abonent's assignment.
                                      t.cells->assign(t.Abo("SIP-1.02"), 0);
                                      // VIRT-1.01 still stands in row 2, so no removal is
                                      // reported. SIP-1.02 is reported as assigned again although
                                      // row 0 already holds it.
                                      t.cells->assign(t.Abo("SIP-1.02"), 1);
                                    },
                                    {"SIP-1.02", "SIP-1.02", "VIRT-1.01"},
                                    {"SIP-1.02", "SIP-1.02", "VIRT-1.01"},
                                    {"removed SIP-1.01", "assigned SIP-1.02", "assigned SIP-1.02"}},
                           StepCase{"DeviceFillsFreeCellsInOrderAndAppends",
                                    kFive,
                                    [](ControlCells& t) { t.cells->assign(t.Dev("KP404-2"), 3); },
                                    {"VIRT-1.01", "-", "SIP-1.01", "KP404-2.01", "KP404-2.02"},
                                    {"VIRT-1.01", "-", "SIP-1.01", "KP404-2.01", "KP404-2.02"},
                                    {"assigned KP404-2.01", "assigned KP404-2.02"}},
                           StepCase{"DeviceFromAnEmptyRowSkipsOccupiedCells",
                                    {"-", "SIP-1.01"},
                                    [](ControlCells& t) { t.cells->assign(t.Dev("KP404-2"), 0); },
                                    {"KP404-2.01", "SIP-1.01", "KP404-2.02"},
                                    {"KP404-2.01", "SIP-1.01", "KP404-2.02"},
                                    {"assigned KP404-2.01", "assigned KP404-2.02"}},
                           StepCase{"DeviceWithoutRowTakesFreeCellsFromTheTop",
                                    kFive,
                                    [](ControlCells& t) { t.cells->assign(t.Dev("KP404-2")); },
                                    {"VIRT-1.01", "KP404-2.01", "SIP-1.01", "KP404-2.02", "-"},
                                    {"VIRT-1.01", "KP404-2.01", "SIP-1.01", "KP404-2.02", "-"},
                                    {"assigned KP404-2.01", "assigned KP404-2.02"}},
                           StepCase{"DevicePastTheEndGrowsByItsAbonents",
                                    kFive,
                                    [](ControlCells& t) { t.cells->assign(t.Dev("KP404-2"), 7); },
                                    {"VIRT-1.01", "-", "SIP-1.01", "-", "-", "-", "-", "KP404-2.01", "KP404-2.02"},
                                    {"VIRT-1.01", "-", "SIP-1.01", "-", "-", "-", "-", "KP404-2.01", "KP404-2.02"},
                                    {"assigned KP404-2.01", "assigned KP404-2.02"}},
                           StepCase{"DeviceOntoAnOccupiedRowChangesNothing",
                                    kFive,
                                    [](ControlCells& t) { t.cells->assign(t.Dev("KP404-2"), 2); },
                                    kFive,
                                    kFive,
                                    {}},
                           StepCase{"OneAbonentDevicePlacesItsAbonent",
                                    {},
                                    [](ControlCells& t) { t.cells->assign(t.Dev("KP401-1")); },
                                    {"KP401-1.01"},
                                    {"KP401-1.01"},
                                    {"assigned KP401-1.01"}},
                           StepCase{"DectRouterIsNeverPlaced",
                                    {"-"},
                                    [](ControlCells& t) {
                                      // Tried both ways, since the router has to be refused as a
                                      // single abonent with a row and also as a member of its
                                      // device, where the free cell would otherwise take it.
                                      t.cells->assign(t.Abo("DECT-1.01"), 0);
                                      t.cells->assign(t.Dev("DECT-1"));
                                    },
                                    {"-"},
                                    {"-"},
                                    {}},
                           StepCase{"BadIndexesAndRowsChangeNothing",
                                    {"SIP-1.01"},
                                    [](ControlCells& t) {
                                      // Its index is valid but belongs to another model, so a
                                      // check for validity alone would let it through.
                                      QStandardItemModel other(1, 1);
                                      t.cells->assign(QPersistentModelIndex(other.index(0, 0)));
                                      t.cells->assign(QPersistentModelIndex());
                                      t.cells->assign(t.Abo("KP404-2.01"), -2);
                                      // The list has one cell, so row 1 is the first one past the
                                      // end. The rows in the following calls are also outside, and
                                      // none of them may grow the list as an assign past the end
                                      // does.
                                      t.cells->clearAbonent(1);
                                      t.cells->clearAbonent(-1);
                                      t.cells->deleteCell(5);
                                      t.cells->selectCell(3, true);
                                    },
                                    {"SIP-1.01"},
                                    {"SIP-1.01"},
                                    {}},
                           StepCase{"AddCellsStoresTheNewLength",
                                    {"SIP-1.01", "-"},
                                    [](ControlCells& t) {
                                      // Zero and negative counts add nothing, so only the 5 counts
                                      // and two cells become seven.
                                      t.cells->addCells(0);
                                      t.cells->addCells(-3);
                                      t.cells->addCells(5);
                                    },
                                    {"SIP-1.01", "-", "-", "-", "-", "-", "-"},
                                    {"SIP-1.01", "-", "-", "-", "-", "-", "-"},
                                    {}},
                           StepCase{"ShiftMovesTheCellsBetweenDownOne",
                                    {"VIRT-1.01", "TRUNK-1X.01", "SIP-1.01", "SIP-1.02", "KP404-2.01"},
                                    [](ControlCells& t) { t.cells->shiftCells("KP404-2.01", 1); },
                                    {"VIRT-1.01", "KP404-2.01", "TRUNK-1X.01", "SIP-1.01", "SIP-1.02"},
                                    {"VIRT-1.01", "KP404-2.01", "TRUNK-1X.01", "SIP-1.01", "SIP-1.02"},
                                    {}},
                           StepCase{"ShiftForwardMovesTheCellsBetweenUpOne",
                                    {"VIRT-1.01", "-", "SIP-1.01"},
                                    [](ControlCells& t) { t.cells->shiftCells("VIRT-1.01", 2); },
                                    {"-", "SIP-1.01", "VIRT-1.01"},
                                    {"-", "SIP-1.01", "VIRT-1.01"},
                                    {}},
                           StepCase{"ShiftOfAnUnknownIdOrOutsideChangesNothing",
                                    {"VIRT-1.01", "SIP-1.01"},
                                    [](ControlCells& t) {
                                      // Four requests that must leave the order alone: an id in no
                                      // cell, a target one past the last row, a negative target,
                                      // and the row where the abonent already stands.
                                      t.cells->shiftCells("NOPE", 0);
                                      t.cells->shiftCells("SIP-1.01", 2);
                                      t.cells->shiftCells("SIP-1.01", -1);
                                      t.cells->shiftCells("SIP-1.01", 1);
                                    },
                                    {"VIRT-1.01", "SIP-1.01"},
                                    {"VIRT-1.01", "SIP-1.01"},
                                    {}},
                           StepCase{"ClearKeepsTheCellAndReportsTheLastOccurrence",
                                    {"SIP-1.01", "VIRT-1.01", "SIP-1.01"},
                                    [](ControlCells& t) {
                                      // Row 2 still holds SIP-1.01, so this first clear raises no
                                      // mark. The second one empties its last cell and reports the
                                      // removal, once.
                                      t.cells->clearAbonent(0);
                                      t.cells->clearAbonent(2);
                                    },
                                    {"-", "VIRT-1.01", "-"},
                                    {"-", "VIRT-1.01", "-"},
                                    {"removed SIP-1.01"}},
                           StepCase{"ClearOfADeviceEmptiesEachOfItsAbonents",
                                    {"SIP-1.01", "VIRT-1.01", "SIP-1.02", "SIP-1.01"},
                                    [](ControlCells& t) { t.cells->clearDevAboCells(t.Dev("SIP-1")); },
                                    {"-", "VIRT-1.01", "-", "-"},
                                    {"-", "VIRT-1.01", "-", "-"},
                                    {"removed SIP-1.01", "removed SIP-1.02"}},
                           StepCase{"DeleteOfAnAbonentRemovesEachOfItsCells",
                                    {"SIP-1.01", "SIP-1.01", "VIRT-1.01", "SIP-1.01"},
                                    [](ControlCells& t) { t.cells->deleteCell(t.Abo("SIP-1.01")); },
                                    {"VIRT-1.01"},
                                    {"VIRT-1.01"},
                                    {"removed SIP-1.01"}},
                           StepCase{"DeleteOfARowRemovesItsStoredCell",
                                    {"SIP-1.01", "-", "VIRT-1.01"},
                                    [](ControlCells& t) { t.cells->deleteCell(1); },
                                    {"SIP-1.01", "VIRT-1.01"},
                                    {"SIP-1.01", "VIRT-1.01"},
                                    {}},
                           StepCase{"SelectedCellsClearedOrDeletedInOrder",
                                    {"SIP-1.01", "VIRT-1.01", "SIP-1.02", "KP404-2.01", "-"},
                                    [](ControlCells& t) {
                                      t.cells->selectCell(0, true);
                                      t.cells->selectCell(1, true);
                                      t.cells->deleteSelectedCells();
                                      // Deleting rows 0 and 1 moved KP404-2.01 from row 3 to row
                                      // 1, so this selects that abonent. SIP-1.02, now in row 0,
                                      // survives the clear below, which shows that the deleted
                                      // rows' selection does not pass to the cells that take their
                                      // place.
                                      t.cells->selectCell(1, true);
                                      t.cells->clearSelectedAbonents();
                                    },
                                    {"SIP-1.02", "-", "-"},
                                    {"SIP-1.02", "-", "-"},
                                    {"removed SIP-1.01", "removed VIRT-1.01", "removed KP404-2.01"}},
                           StepCase{"ClearAllKeepsTheCountDeleteAllWithoutStorageKeepsTheStore",
                                    {"SIP-1.01", "-", "VIRT-1.01"},
                                    [](ControlCells& t) {
                                      // Blanks the three cells in the model and the storage, and
                                      // raises one reset with an empty set in place of a removal
                                      // per abonent.
                                      t.cells->clearAllAbonents();
                                      // Marks the border in the log between the two bulk actions,
                                      // as both end in the same "reset {}".
                                      t.log << "|";
                                      t.cells->assign(t.Abo("SIP-1.02"), 1);
                                      // With both flags false the rows go and the reset is raised,
                                      // but the storage keeps its three cells, including the
                                      // SIP-1.02 stored just before.
                                      t.cells->deleteAllCells(false, false);
                                    },
                                    {},
                                    {"-", "SIP-1.02", "-"},
                                    {"reset {}", "|", "assigned SIP-1.02", "reset {}"}}};

// The case name becomes part of the test name, so GoogleTest needs it to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cells, ControlCellSteps, ::testing::ValuesIn(kSteps),
                         [](const ::testing::TestParamInfo<StepCase>& step) { return std::string(step.param.name); });

TEST_F(ControlCells, AlreadyAssignedTextHighlightAndSelection) {
  Fill({"SIP-1.01", "VIRT-1.01", "SIP-1.01"});
  // Cells are numbered from 1 in the text, so row 1 reads as cell 2. Passing false asks for the
  // text alone, which is why no row is highlighted on the next check.
  EXPECT_EQ(cells->checkAlreadyAssigned(Abo("VIRT-1.01"), false),
            "Abonent Alias of director is already assigned to control cell 2");
  EXPECT_EQ(cells->getFirstHighlightedRow(), -1);
  EXPECT_EQ(cells->checkAlreadyAssigned(Abo("SIP-1.01")), "Abonent Line 1 is already assigned to control cells [1, 3]");
  // For a device the text names those of its abonents that have a cell. SIP-1.02 has none and is
  // left out.
  EXPECT_EQ(cells->checkAlreadyAssigned(Dev("SIP-1")), "Abonent Line 1 is already assigned to control cells [1, 3]");
  // A device with no abonent in the cells and an invalid index both give an empty text. Neither
  // call takes away the highlight set before, as the checks of rows 0 and 2 below show.
  EXPECT_EQ(cells->checkAlreadyAssigned(Dev("KP404-2")), "");
  EXPECT_EQ(cells->checkAlreadyAssigned(QPersistentModelIndex()), "");
  EXPECT_TRUE(cells->index(0).data(CM::HighlightedRole).toBool());
  EXPECT_TRUE(cells->index(2).data(CM::HighlightedRole).toBool());
  EXPECT_EQ(cells->getFirstHighlightedRow(), 0);
  cells->resetHighlight();
  EXPECT_EQ(cells->getFirstHighlightedRow(), -1);

  cells->addCells(1);
  cells->selectCell(3, true);
  // One selected cell is not a multiple selection. The second one, row 1, makes it so.
  EXPECT_FALSE(cells->inMultipleSelection());
  EXPECT_EQ(cells->getLastSelectedRow(), 3);  // an empty cell counts
  cells->selectCell(1, true);
  EXPECT_TRUE(cells->inMultipleSelection());
  // Neither the empty cell nor VIRT-1.01 has test modes. ObjectsAndTestModes covers the selection
  // where one has.
  EXPECT_FALSE(cells->inMultipleSelectionWithTestModes());
  cells->clearSelection();
  EXPECT_EQ(cells->getLastSelectedRow(), -1);
}

TEST_F(ControlCells, ObjectsAndTestModes) {
  Fill({"KP401-1.01", "-", "SIP-1.01"});
  // An object that never reached QML is remade on each request: compare what it stands for.
  const auto id = [](const AbonentObject* object) {
    // Maps a null object to "none", so an empty cell, a row past the end and an unknown id can be
    // compared in the same way as a found abonent.
    return object ? object->property("abonentId").toString() : "none";
  };
  EXPECT_EQ(id(cells->getAbonentObject(0)), "KP401-1.01");
  EXPECT_EQ(id(cells->getAbonentObject(QString("SIP-1.01"))), "SIP-1.01");
  EXPECT_EQ(id(cells->getAbonentObject(1)), "none");
  EXPECT_EQ(id(cells->getAbonentObject(3)), "none");
  EXPECT_EQ(id(cells->getAbonentObject(QString("NOPE"))), "none");
  // The role has to agree with the getter: the abonent's object for a filled cell and a null
  // pointer for an empty one.
  EXPECT_EQ(id(cells->index(2).data(CM::AbonentObjectRole).value<AbonentObject*>()), "SIP-1.01");
  EXPECT_FALSE(cells->index(1).data(CM::AbonentObjectRole).value<AbonentObject*>());

  // The program panel's abonent plays a tone: selecting it asks, clearing with the reset turns it off.
  cells->selectCell(0, true);
  cells->selectCell(2, true);
  EXPECT_TRUE(cells->inMultipleSelectionWithTestModes());
  // Drops whatever the selection sent, so the single call counted below can only come from the
  // clearing. Of the two cleared abonents only KP401-1.01 causes a request.
  rest.calls.clear();
  cells->clearSelectedAbonents(true);
  ASSERT_EQ(rest.calls.size(), 1u);
  EXPECT_NE(rest.calls[0].json.find("KP401-1.01"), std::string::npos);
  EXPECT_EQ(Ids(), QStringList({"-", "-", "-"}));
}

TEST_F(ControlCells, GroupRunsFollowTheCellsAndTheGroups) {
  // Red, Red, Red, Blue, none.
  Fill({"VIRT-1.01", "TRUNK-1X.01", "SIP-1.01", "SIP-1.02", "KP404-2.01"});
  // Rows 0 to 2 are Red, so they count 2, 1 and 0 to their right. Blue ends the run, and the last
  // cell has no neighbour.
  EXPECT_EQ(Counts(), std::vector<unsigned>({2, 1, 0, 0, 0}));
  EXPECT_EQ(cells->index(0).data(CM::MatrixGroupTitleRole).toString(), "Red");
  EXPECT_EQ(cells->index(3).data(CM::MatrixGroupColorRole).toString(), manager->getMatrixGroupColorById("g-blue"));
  // Keeps the comparison above from passing with two empty colours.
  EXPECT_FALSE(manager->getMatrixGroupColorById("g-blue").isEmpty());
  EXPECT_EQ(cells->index(4).data(CM::MatrixGroupTitleRole).toString(), "");
  cells->clearAbonent(2);
  // The emptied row 2 cuts the run: row 0 counts only row 1, and row 1 counts nothing.
  EXPECT_EQ(Counts(), std::vector<unsigned>({1, 0, 0, 0, 0}));

  // Blue renamed to Red: the data manager's notice joins the run.
  cells->assign(Abo("SIP-1.01"), 2);
  // Created after the cell is filled again, so it records only what the renaming causes.
  QSignalSpy changed(cells.get(), &QAbstractItemModel::dataChanged);
  // Only the title changes, while the id and the colour stay those of Blue. Row 3 still joins the
  // run, giving 3, 2, 1, 0, so runs are compared by title and not by group id.
  manager->OnMatrixGroupChanged(Group(L"g-blue", L"Red", 0x0000ff));
  EXPECT_EQ(cells->index(3).data(CM::MatrixGroupTitleRole).toString(), "Red");
  EXPECT_EQ(Counts(), std::vector<unsigned>({3, 2, 1, 0, 0}));
  bool titleNotice = false;
  for (const QList<QVariant>& args : changed)
    titleNotice |= args[0].toModelIndex().row() == 3 && args[2].value<QList<int>>().contains(CM::MatrixGroupTitleRole);
  // The title role has to be listed by name for row 3. A dataChanged with an empty role list,
  // which in Qt means that anything may have changed, would not satisfy this.
  EXPECT_TRUE(titleNotice);
}

TEST_F(ControlCells, ReadFromStorageRestoresAndBlanksGoneAbonents) {
  Fill({"KP404-2.01"});
  // Written straight into the list behind the model's back, as if left by an earlier session.
  // GONE-1.01 is not in the device tree.
  storage.cells = {"SIP-1.01", "-", "GONE-1.01"};
  cells->readFromStorage();
  EXPECT_EQ(Ids(), QStringList({"SIP-1.01", "-", "-"}));
  // The abonent that was not found is blanked in the storage too, not only in the model, so its id
  // is lost there while the row stays.
  EXPECT_EQ(storage.cells, QStringList({"SIP-1.01", "-", "-"}));
  // The first reset lets go of the old cells, so KP404-2.01 gets no removal of its own. The last
  // one carries the full set as restored.
  EXPECT_EQ(log, QStringList({"reset {}", "assigned SIP-1.01", "reset {SIP-1.01}"}));
}

TEST_F(ControlCells, ControllerModeEmptiesOtherCellsInMemoryOnly) {
  Fill({"SIP-1.01", "KP404-2.02", "-", "VIRT-1.01"});
  cells->setDeviceAbonentsCells("KP404-2");
  // KP404-2.02 already has a cell and keeps it. SIP-1.01 and VIRT-1.01 give way, and the device's
  // missing abonent takes row 0.
  EXPECT_EQ(Ids(), QStringList({"KP404-2.01", "KP404-2.02", "-", "-"}));
  // Row 0 is stored because an abonent was assigned there. Row 3 was only emptied in memory, so
  // its stored VIRT-1.01 remains, and the log shows no removal for it either.
  EXPECT_EQ(storage.cells, QStringList({"KP404-2.01", "KP404-2.02", "-", "VIRT-1.01"}));
  EXPECT_EQ(log, QStringList({"assigned KP404-2.01"}));

  // An empty id and an unknown one both leave no device to show, so the rows stay but are blank.
  // The stored list must come through both calls unchanged.
  for (const QString& id : {QString(), QString("NOPE")}) {
    cells->setDeviceAbonentsCells(id);
    EXPECT_EQ(Ids(), QStringList({"-", "-", "-", "-"}));
  }
  EXPECT_EQ(storage.cells, QStringList({"KP404-2.01", "KP404-2.02", "-", "VIRT-1.01"}));
}

TEST_F(ControlCells, TreeRemovalsEmptyDanglingCellsInAQueuedCheck) {
  Fill({"SIP-1.01", "VIRT-1.01", "KP404-2.01"});
  // Counts the queued calls delivered to the model, so it has to exist before the first removal.
  test::QueuedCalls checks(*cells);
  manager->OnAbonentsRemoved(L"SIP-1", {L"SIP-1.01"});
  manager->OnAbonentsRemoved(L"KP404-2", {L"KP404-2.01"});
  // Dangling until the queued check runs.
  EXPECT_EQ(Ids(), QStringList({"SIP-1.01", "VIRT-1.01", "KP404-2.01"}));
  // The search by id already misses the abonent although its cell still shows the id, so rows and
  // lookups disagree until the check has run.
  EXPECT_EQ(cells->getFirstAbonentRow("SIP-1.01"), -1);
  QCoreApplication::processEvents();
  EXPECT_EQ(checks.delivered, 1);  // one for the burst
  EXPECT_EQ(Ids(), QStringList({"-", "VIRT-1.01", "-"}));
  EXPECT_EQ(log, QStringList({"gone from SIP-1", "gone from KP404-2"}));
  // The check blanks the cells in the model only, so the stored ids remain for a later
  // readFromStorage. The marks name the devices, and no "removed" is raised for the abonents.
  EXPECT_EQ(storage.cells, QStringList({"SIP-1.01", "VIRT-1.01", "KP404-2.01"}));
  // A later removal has a check of its own.
  manager->OnAbonentsRemoved(L"VIRT-1", {L"VIRT-1.01"});
  QCoreApplication::processEvents();
  // The count runs on from the first burst, so 2 means one more check. A pending flag left set
  // after that burst would keep it at 1 and leave VIRT-1.01 in its cell.
  EXPECT_EQ(checks.delivered, 2);
  EXPECT_EQ(Ids(), QStringList({"-", "-", "-"}));
}

}  // namespace
