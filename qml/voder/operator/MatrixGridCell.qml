import QtQuick
import voder.gui
import voder.gui as Common
import tolvane_common.gui as TolCommonUi

// One cell of the layout grid: the bar of its matrix group and, below it, the field key with the
// abonent's name, slot, level, test mode and operator connection. Cells past the last button are
// blank. Each cell lies above the cells to its right, so a run of one group's bars reads as one bar
// with the leftmost button's title.
Rectangle {
    id: cell
    required property var host
    required property var model
    required property int row
    required property int column
    required property bool selected

    readonly property bool hasButton: !!model.entryPtr
    readonly property string title: model.abonentTitleOrId || ""
    readonly property string groupTitle: model.matrixGroupTitle || ""
    readonly property string connectionId: model.matrixConnectionId || ""
    readonly property bool channelSlotOccupiedByNonMatrixConnection: connectionId === "" && !!model.channelSlotOccupied
    readonly property bool deviceDisconnected:
        model.deviceConnectionState === TolCommonUi.Enums.DeviceConnectionState.Disconnected // qmllint disable type
    readonly property bool isReplicationMaster: {
        if (connectionId !== "")
            return model.matrixConnectionRole === TolCommonUi.Enums.IntercomRole.ReplicationMaster // qmllint disable type
        const master = host.groupReplicationMasterButtonPersistentIndex
        return host.currentConnectionId === "" && host.groupCreateMode === MatrixLayoutButtonsArea.WithReplicationMaster
                && host.isButtonAt(master, model.entryPtr)
    }
    readonly property int searchState: host.searchControl.searchText === "" ? MatrixLayoutButtonsArea.NoSearch
                                       : host.searchControl.satisfies(title)
                                         ? MatrixLayoutButtonsArea.SearchFound : MatrixLayoutButtonsArea.SearchNotFound
    readonly property string connectionImage: {
        let name = ""
        if (connectionId !== "") {
            // qmllint disable type
            if (model.matrixConnectionType === TolCommonUi.Enums.IntercomConnectionType.PartnerConnection)
                name = "Dialogue"
            else if (model.matrixConnectionHasReplicationMaster)
                name = isReplicationMaster ? "MasterConference" : "MasterDialogue"
            else
                name = "Conference"
            // qmllint enable type
            if (model.matrixConnectionBlocked)
                name = "Blocked" + name
        } else if (isReplicationMaster) {
            name = "MasterConference"
        }
        return name === "" ? "" : "qrc:/qt/qml/voder/gui/qml/resources/images/operator/" + name + field.theme
    }
    // The bar reaches over the same group's buttons to the right, but not past the last visible column.
    readonly property int groupSpan: {
        let extra = groupTitle !== "" ? (model.rightAdjacentSameGroupCount || 0) : 0
        const rightmost = host.gridView.rightColumn
        if (rightmost > column && rightmost < column + extra)
            extra = rightmost - column
        return 1 + extra
    }
    readonly property bool isPropertiesButton: {
        const abonent = host.abonentObjectForProperties
        const shown = host.buttonPersistentIndexForProperties
        return host.propertiesExpanded && (model.abonentId || "") !== "" && !!abonent && abonent.id === model.abonentId
                && host.isButtonAt(shown, model.entryPtr)
    }
    readonly property int _settingsTextSize: host._settings ? host._settings.operatorLayoutButtonsTextPixelSize : 14
    readonly property int _settingsGroupSize: host._settings ? host._settings.operatorLayoutGroupsTextPixelSize : 14

    implicitWidth: 80
    implicitHeight: 80
    color: Style.palette.window
    z: host.gridView.columns - column

    Column {
        anchors.fill: parent
        spacing: 2
        visible: cell.hasButton

        Rectangle {
            id: groupBar
            objectName: "groupBar"
            readonly property int copies: Math.max(1, Math.floor(width / 400))
            width: cell.width * cell.groupSpan + 2 * (cell.groupSpan - 1)
            height: 20
            color: cell.model.matrixGroupColor || Style.palette.base
            border.color: Style.palette.shadow
            Row {
                anchors.fill: parent
                Repeater {
                    model: groupBar.copies
                    Text {
                        required property int index
                        width: groupBar.width / groupBar.copies
                        height: groupBar.height
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        text: cell.groupTitle
                        color: Style.palette.text
                        font.pixelSize: cell._settingsGroupSize
                    }
                }
            }
        }

        FieldMatrixButton {
            id: field
            objectName: "fieldButton"
            width: cell.width
            height: cell.height - 20 - 2
            pressed: tap.pressed
            selected: cell.selected
            deviceDisconnected: cell.deviceDisconnected
            channelSlotOccupiedByNonMatrixConnection: cell.channelSlotOccupiedByNonMatrixConnection
            searchState: cell.searchState
            connectable: cell.host.canConnect || cell.host.canBeginCreateGroup

            Column {
                anchors.fill: parent
                Item {
                    id: icons
                    width: parent.width
                    height: 24
                }
                Item {
                    width: parent.width
                    height: parent.height - icons.height
                    Column {
                        anchors.centerIn: parent
                        Text {
                            objectName: "nameText"
                            width: field.width - 8
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                            font.pixelSize: cell._settingsTextSize
                            color: cell.isPropertiesButton ? Style.redText : Style.palette.shadow
                            text: cell.model.abonentAliasOrTitleOrId || ""
                        }
                        Text {
                            objectName: "slotText"
                            width: field.width - 8
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                            font.pixelSize: cell._settingsTextSize
                            visible: text !== ""
                            color: Style.palette.text
                            text: cell.model.channelSlotPrefix || ""
                        }
                    }
                }
            }
            // The three icons over the first row's equal thirds.
            Image {
                objectName: "connectionIcon"
                x: icons.width / 6 - width / 2
                y: (icons.height - height) / 2
                source: cell.connectionImage
            }
            Common.LoopAndToneRedImage {
                objectName: "testModeIcon"
                x: icons.width / 2 - width / 2
                y: (icons.height - height) / 2
                // qmllint disable type
                testMode: cell.model.abonentTestMode ?? TolCommonUi.Enums.ETestMode.Off
                // qmllint enable type
            }
            Common.VuIndicator {
                objectName: "levelIcon"
                x: icons.width * 5 / 6 - width / 2
                y: (icons.height - height) / 2
                vuType: cell.model.vuIndicator
                imageSizePathPart: "20"
            }

            // Made only while hovered: a tool tip in every cell would weigh on large layouts.
            Loader {
                active: field.hovered && cell.title !== ""
                sourceComponent: Common.PlainToolTip {
                    visible: true
                    text: cell.groupTitle !== "" ? cell.groupTitle + ": " + cell.title : cell.title
                }
            }
            onHoveredChanged: {
                const number = cell.row * Math.max(cell.host.buttonsModel.buttonColumnCount, 1) + cell.column
                if (hovered) {
                    cell.host.currentHoveredButtonIndexNumber = number
                    cell.host.currentHoveredButtonEntryPtr = cell.model.entryPtr
                    cell.host.currentHoveredButtonDescription = cell.host.buttonsModel.getButtonDescription(cell.model.entryPtr)
                } else if (cell.host.currentHoveredButtonIndexNumber === number) {
                    cell.host.currentHoveredButtonIndexNumber = -1
                    cell.host.currentHoveredButtonEntryPtr = null
                    cell.host.currentHoveredButtonDescription = ""
                }
            }
        }
    }
    TapHandler {
        id: tap
        enabled: cell.hasButton
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onTapped: (eventPoint, button) => {
            if (button === Qt.RightButton) {
                const point = cell.mapToItem(cell.host, eventPoint.position.x, eventPoint.position.y)
                cell.host.openButtonMenu(cell.model.entryPtr, cell.title !== "", point.x, point.y)
            } else {
                cell.host.tapButton(cell.row, cell.column)
            }
        }
    }

    // The key face: a border image, the selection and state tints above it, the search dim on top.
    component FieldMatrixButton: Item {
        id: button
        required property bool selected
        required property bool deviceDisconnected
        required property bool channelSlotOccupiedByNonMatrixConnection
        required property int searchState
        // The area's selection can be connected or a group begun now.
        property bool connectable: false
        property bool pressed: false
        readonly property alias hovered: hover.hovered
        // Qt 6.4 has no style-hints colour scheme: the reported one, else the theme switch's choice.
        readonly property string theme: (TolCommonUi.ColorScheme.colorScheme !== TolCommonUi.ColorScheme.Unknown
                                         ? TolCommonUi.ColorScheme.colorScheme : Style.colorScheme)
                                        === TolCommonUi.ColorScheme.Dark ? "_dark" : ""
        readonly property int effectState: selected && connectable ? MatrixLayoutButtonsArea.Flashing
                                           : selected || deviceDisconnected || channelSlotOccupiedByNonMatrixConnection
                                             ? MatrixLayoutButtonsArea.Static : MatrixLayoutButtonsArea.WithoutEffect
        readonly property color blendColor: selected ? Style.palette.highlight
                                            : channelSlotOccupiedByNonMatrixConnection ? Style.palette.dark
                                            : deviceDisconnected ? Style.lampRed : Style.palette.base
        default property alias content: contentArea.data

        HoverHandler { id: hover }
        BorderImage {
            objectName: "face"
            anchors.fill: parent
            source: "qrc:/qt/qml/voder/gui/qml/resources/images/operator/"
                    + (button.pressed ? "FieldButtonPush" : "FieldButtonRest") + button.theme
            border { left: 14; top: 32; right: 14; bottom: 14 }
            horizontalTileMode: BorderImage.Stretch
            verticalTileMode: BorderImage.Stretch
        }
        Rectangle {
            objectName: "staticTint"
            anchors.fill: parent
            visible: button.effectState === MatrixLayoutButtonsArea.Static
            color: button.blendColor
            opacity: button.deviceDisconnected && !button.selected ? 0.2 : 0.4
        }
        Rectangle {
            id: flash
            objectName: "flashingTint"
            anchors.fill: parent
            visible: button.effectState === MatrixLayoutButtonsArea.Flashing
            color: button.blendColor
            // Not a value source: those start on creation, in every cell of the grid.
            SequentialAnimation {
                running: flash.visible
                loops: Animation.Infinite
                NumberAnimation { target: flash; property: "opacity"; from: 0; to: 0.4; duration: 500 }
                NumberAnimation { target: flash; property: "opacity"; from: 0.4; to: 0; duration: 500 }
            }
        }
        Item {
            id: contentArea
            anchors.fill: parent
        }
        Rectangle {
            objectName: "searchDim"
            anchors.fill: parent
            visible: button.searchState === MatrixLayoutButtonsArea.SearchNotFound
            color: Style.palette.midlight
            opacity: 0.7
        }
    }
}
