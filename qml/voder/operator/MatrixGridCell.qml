import QtQuick
import QtQuick.Controls
import voder.gui
import voder.gui as Common

// One cell of the layout grid: a matrix key with the button's abonent and the 20-pixel bar of its
// matrix group, dimmed while a search runs and does not find it. A right tap while the layout is
// edited opens the edit menu; cells past the last button are empty.
Item {
    id: cell
    required property var host
    required property var model
    required property int row
    required property int column
    readonly property bool hasButton: !!model.entryPtr
    readonly property string title: model.abonentTitleOrId || ""
    readonly property int searchState: host.searchControl.searchText === "" ? MatrixLayoutButtonsArea.NoSearch
                                       : title !== "" && host.searchControl.satisfies(title)
                                         ? MatrixLayoutButtonsArea.SearchFound : MatrixLayoutButtonsArea.SearchNotFound

    implicitWidth: 80
    implicitHeight: 80

    Common.ManagerMatrixButton {
        id: key
        objectName: "cellKey"
        anchors.fill: parent
        visible: cell.hasButton
        opacity: cell.searchState === MatrixLayoutButtonsArea.SearchNotFound ? 0.3 : 1
        text: cell.model.abonentAliasOrTitleOrId || ""
        font.pixelSize: cell.host._settings ? cell.host._settings.operatorLayoutButtonsTextPixelSize : 14
        onHoveredChanged: {
            if (hovered) {
                cell.host.currentHoveredButtonIndexNumber = cell.row * buttonsModelColumns() + cell.column
                cell.host.currentHoveredButtonDescription = cell.host.buttonsModel.getButtonDescription(cell.model.entryPtr)
            } else if (cell.host.currentHoveredButtonIndexNumber === cell.row * buttonsModelColumns() + cell.column) {
                cell.host.currentHoveredButtonIndexNumber = -1
                cell.host.currentHoveredButtonDescription = ""
            }
        }
        function buttonsModelColumns() { return Math.max(cell.host.buttonsModel.buttonColumnCount, 1) }

        Rectangle {
            objectName: "groupBar"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 4 }
            height: 20
            visible: !!cell.model.matrixGroupColor
            color: cell.model.matrixGroupColor || "transparent"
            Label {
                anchors.centerIn: parent
                text: cell.model.matrixGroupTitle || ""
                font.pixelSize: cell.host._settings ? cell.host._settings.operatorLayoutGroupsTextPixelSize : 14
            }
        }
        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: (eventPoint) => {
                if (!cell.host.isEditingLayout)
                    return
                const point = cell.mapToItem(cell.host, eventPoint.position.x, eventPoint.position.y)
                cell.host.openEditMenu(cell.host.buttonsModel.getPersistentModelIndex(cell.model.entryPtr), point.x, point.y)
            }
        }
    }
}
