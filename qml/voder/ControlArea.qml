import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import voder.gui as Common
import tolvane_common.gui as TolCommonUi

// The live monitoring board: a scrolling grid of control cells, each an abonent's title and level
// strip in the size of the control mode. The cells live in `_control_model`, which stores them in
// the connection profile; the area keeps only the view's anchor, current cell and drag state.
// The linter of Qt 6.4 does not resolve another file's inline components: it is off for them.
// qmllint disable
Pane {
    id: area
    objectName: "controlArea"
    padding: 0
    background: Rectangle { color: Style.palette.window }

    readonly property int margins: 5
    property int groupRowHeight: 20
    property int groupRowSpacing: 2
    readonly property bool _hasWindow: typeof appWindow !== "undefined" && !!appWindow
    readonly property string modeName: _hasWindow && typeof appWindow.controlModeToStr === "function"
                                       ? appWindow.controlModeToStr(appWindow.controlMode) : "Default"
    readonly property var _settings: _hasWindow ? appWindow.generalSettings : null
    readonly property int configuredWidth: _settings ? Number(_settings["control" + modeName + "ModeCellWidth"]) || 150 : 150
    readonly property int configuredHeight: _settings ? Number(_settings["control" + modeName + "ModeCellHeight"])
                                                        || (modeName === "Simplified" ? 150 : 300) : 300
    property int cellWidth: configuredWidth + margins
    property int cellHeight: configuredHeight + margins + groupRowHeight + groupRowSpacing
    property int lastSelectedRow: -1
    property bool inDrag: false
    readonly property alias grid: grid
    readonly property alias dragLabel: dragLabel
    readonly property alias cellMenu: cellMenu
    readonly property alias multiCellMenu: multiCellMenu
    readonly property alias freeSpaceMenu: freeSpaceMenu
    readonly property alias picker: picker
    readonly property alias confirmReplacementDialog: confirmReplacement
    readonly property alias alreadyAssignedDialog: alreadyAssigned
    readonly property alias multiChannelWarning: multiChannelWarning
    readonly property alias testModeDialog: testModeQuestion
    readonly property alias multiTestModeDialog: multiTestModeQuestion
    readonly property alias clearAllDialog: clearAllQuestion
    readonly property alias deleteAllDialog: deleteAllQuestion
    readonly property alias addCellsDialog: addCells

    // ---- functions the main window and the area's own menus call

    function clearAllAbonents() { clearAllQuestion.open() }
    function deleteAllCells() { deleteAllQuestion.open() }
    function openAddCellsDialog() { addCells.open() }

    function _treeIndex(obj) {
        return obj && obj.entryPtr !== undefined ? _dev_abo_slot_tree_model.getPersistentModelIndex(obj.entryPtr) : null
    }
    function _isValidIndex(idx) { return !!idx && idx.valid === true }

    // A1: into the highest selected cell, else the first free one.
    function assignObject(obj) {
        if (!obj)
            return
        const idx = _treeIndex(obj)
        const row = _control_model.getLastSelectedRow()
        grid.currentIndex = row
        if (row < 0)
            checkAssign(idx, -1)
        else
            assignOrReplace(idx, row)
    }

    // A2
    function assignOrReplace(model_idx, row) {
        if (!_isValidIndex(model_idx) || row < 0)
            return
        const old = _control_model.getAbonentObject(row)
        const occupied = !!old && old.valid === true
        const newTitle = _dev_abo_slot_tree_model.data(model_idx, Enums.Role.AbonentTitleOrId)
        const type = _dev_abo_slot_tree_model.data(model_idx, Enums.Role.Type)
        const oneAbonent = type === Enums.EntryType.Abonent
                           || (type === Enums.EntryType.Device
                               && _dev_abo_slot_tree_model.data(model_idx, Enums.Role.DeviceAlwaysOneAbonent) === true)
        if (oneAbonent) {
            if (occupied) {
                confirmReplacement.oldTitle = old.title
                confirmReplacement.newTitle = newTitle ? String(newTitle) : ""
                confirmReplacement.idx = model_idx
                confirmReplacement.row = row
                confirmReplacement.open()
            } else {
                checkAssign(model_idx, row)
            }
        } else if (type === Enums.EntryType.Device) {
            if (occupied)
                multiChannelWarning.open()
            else
                checkAssign(model_idx, row)
        }
    }

    // A3
    function checkAssign(idx, row) {
        if (!_isValidIndex(idx))
            return
        const answer = _control_model.checkAlreadyAssigned(idx, true)
        if (answer === "") {
            assignIdxToRow(idx, row)
        } else {
            const first = _control_model.getFirstHighlightedRow()
            if (first >= 0)
                grid.positionViewAtIndex(first, GridView.Contain)
            alreadyAssigned.message = answer
            alreadyAssigned.idx = idx
            alreadyAssigned.row = row
            alreadyAssigned.open()
        }
        if (lastSelectedRow >= 0) {
            grid.currentIndex = row
            if (row >= 0)
                _control_model.selectCell(row, true)
        }
    }

    // A4
    function assignIdxToRow(idx, row) {
        if (idx === null || idx === undefined || row === null || row === undefined)
            return
        _control_model.assign(idx, row)
        grid.currentIndex = row
    }

    // R2: true when the object may go at once; otherwise the question asks first.
    function checkEnabledTestMode(obj, remove) {
        if (!obj)
            return false
        if (obj.type === Enums.EntryType.Abonent) {
            if (obj.testMode === TolCommonUi.Enums.ETestMode.Off)
                return true
        } else if (obj.type === Enums.EntryType.Device) {
            if (!obj.checkAbonentsInTestModes())
                return true
        } else {
            return false
        }
        testModeQuestion.obj = obj
        testModeQuestion.remove = remove
        testModeQuestion.open()
        return false
    }
    function removeWithCheck(obj) {
        if (checkEnabledTestMode(obj, true))
            remove(obj)
    }
    function remove(obj) {
        if (obj)
            _control_model.deleteCell(_treeIndex(obj))
    }
    function clear(obj) {
        if (obj)
            _control_model.clearDevAboCells(_treeIndex(obj))
    }
    function clearWithCheck(obj) {
        if (checkEnabledTestMode(obj, false))
            clear(obj)
    }
    function clearCellWithCheck(row) {
        const obj = _control_model.getAbonentObject(row)
        if (obj)
            clearWithCheck(obj)
        else
            _control_model.clearAbonent(row)
    }
    function _forSelected(remove) {
        if (_control_model.inMultipleSelectionWithTestModes()) {
            multiTestModeQuestion.remove = remove
            multiTestModeQuestion.open()
        } else if (remove) {
            _control_model.deleteSelectedCells()
        } else {
            _control_model.clearSelectedAbonents()
        }
    }

    function positionAtAbonentId(abonent_id) {
        const row = _control_model.getFirstAbonentRow(abonent_id)
        if (row < 0)
            return
        _control_model.clearSelection()
        lastSelectedRow = row
        grid.currentIndex = row
        grid.positionViewAtIndex(row, GridView.Contain)
        _control_model.selectCell(row, true)
        if (grid.currentItem)
            grid.currentItem.forceActiveFocus()
    }

    // ---- mouse

    function cellClicked(row, modifiers) {
        if (modifiers & Qt.ControlModifier) {
            const obj = grid.itemAtIndex(row)
            _control_model.selectCell(row, !(obj && obj.selected))
        } else if (modifiers & Qt.ShiftModifier) {
            if (lastSelectedRow < 0)
                return false
            const from = Math.min(lastSelectedRow, row), to = Math.max(lastSelectedRow, row)
            for (let r = from; r <= to; ++r)
                _control_model.selectCell(r, true)
        } else {
            _control_model.clearSelection()
            _control_model.selectCell(row, true)
        }
        lastSelectedRow = row
        return true
    }
    function openCellMenu(cell, x, y) {
        const at = cell.mapToItem(area, x, y)
        if (cell.selected && _control_model.inMultipleSelection()) {
            multiCellMenu.x = at.x
            multiCellMenu.y = at.y
            multiCellMenu.open()
        } else {
            cellMenu.show(cell.index, _control_model.getAbonentObject(cell.index), at.x, at.y)
        }
    }

    // Which drags a cell takes: one device or abonent, never the cell's own abonent.
    function dropValidFor(objects, cellAbonentId) {
        if (!objects || objects.length !== 1 || !objects[0])
            return false
        const obj = objects[0]
        if (obj.type === Enums.EntryType.Device) {
            if (obj.alwaysOneAbonent === true)
                return obj.abonentId !== cellAbonentId
            return cellAbonentId === ""
        }
        return obj.type === Enums.EntryType.Abonent && obj.abonentId !== cellAbonentId
    }
    function _dragged(drop) {
        const source = drop ? drop.source : null
        return source && source.draggedObjects ? Array.from(source.draggedObjects) : []
    }
    function dropOnCell(drop, row, cellAbonentId) {
        const objects = _dragged(drop)
        if (!dropValidFor(objects, cellAbonentId))
            return
        const idx = _treeIndex(objects[0])
        if (!_isValidIndex(idx))
            return
        if (inDrag) {
            inDrag = false
            _control_model.shiftCells(objects[0].id, row)
        } else {
            assignOrReplace(idx, row)
        }
    }
    function dropOnFreeSpace(drop) {
        const objects = _dragged(drop)
        if (objects.length !== 1 || !objects[0])
            return
        const idx = _treeIndex(objects[0])
        if (_isValidIndex(idx))
            checkAssign(idx, -1)
    }

    function startCellDrag(cell, mouse) {
        dragLabel.draggedObjects = [_control_model.getAbonentObject(cell.index)]
        dragLabel.dragMouseArea = mouse
        inDrag = true
    }
    function moveDragLabel(mouse, x, y) {
        const at = mouse.mapToItem(dragLabel.parent, x, y)
        dragLabel.x = at.x
        dragLabel.y = at.y
    }
    function endCellDrag() {
        if (dragLabel.Drag.active)
            dragLabel.Drag.drop()
        dragLabel.draggedObjects = []
        dragLabel.dragMouseArea = null
        inDrag = false
    }

    Connections {
        target: typeof _qml_bridge !== "undefined" ? _qml_bridge : null
        ignoreUnknownSignals: true
        function onDataLoadedChanged() {
            if (!_qml_bridge.dataLoaded)
                _control_model.deleteAllCells(false, false)
        }
    }

    // ---- the grid

    DropArea {
        objectName: "freeSpaceDrop"
        anchors.fill: parent
        onDropped: (drop) => area.dropOnFreeSpace(drop)
    }

    GridView {
        id: grid
        objectName: "controlGrid"
        anchors.fill: parent
        anchors.margins: area.margins
        readonly property bool barAlwaysOn: contentHeight > height - bar.width
        readonly property int columns: Math.max(1, Math.floor((width - rightMargin) / area.cellWidth))
        rightMargin: 2 + (barAlwaysOn ? bar.width : 0)
        cellWidth: area.cellWidth
        cellHeight: area.cellHeight
        model: _control_model
        currentIndex: -1
        boundsBehavior: Flickable.StopAtBounds
        maximumFlickVelocity: 700
        clip: true
        keyNavigationWraps: false
        ScrollBar.vertical: ScrollBar {
            id: bar
            policy: grid.barAlwaysOn ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }
        delegate: area.modeName === "Extended" ? extendedCell : area.modeName === "Simplified" ? simplifiedCell : defaultCell

        MouseArea {
            objectName: "freeSpaceMouse"
            z: -1
            width: grid.width
            height: Math.max(grid.height, grid.contentHeight)
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onClicked: (mouse) => {
                if (mouse.button === Qt.RightButton) {
                    const at = mapToItem(area, mouse.x, mouse.y)
                    freeSpaceMenu.x = at.x
                    freeSpaceMenu.y = at.y
                    freeSpaceMenu.open()
                } else {
                    _control_model.clearSelection()
                    area.lastSelectedRow = -1
                    grid.currentIndex = -1
                }
            }
        }
    }

    // ---- cells

    component ControlCellTitle: Label {
        id: title
        required property var abonent
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        color: Style.palette.windowText
        text: !abonent ? "" : abonent.title !== "" ? abonent.title + " (" + abonent.deviceTitle + ")" : abonent.id
        HoverHandler { id: titleHover }
        ToolTip.visible: titleHover.hovered && text !== ""
        ToolTip.text: text
    }

    component ControlBaseDelegate: Item {
        id: cell
        required property int index
        required property string abonentId
        required property var abonentObject
        required property bool highlighted
        required property bool selected
        required property int rightAdjacentSameGroupCount
        required property string matrixGroupTitle
        required property string matrixGroupColor
        default property alias content: inner.data
        readonly property int column: index % grid.columns
        readonly property int span: matrixGroupTitle === "" ? 1
                                    : 1 + Math.min(rightAdjacentSameGroupCount, Math.max(0, grid.columns - column - 1))
        readonly property bool dropValid: drop.containsDrag && area.dropValidFor(area._dragged(drop.drag), abonentId)
        objectName: "controlCell"
        width: area.cellWidth
        height: area.cellHeight
        z: grid.columns - column

        Keys.onDeletePressed: _control_model.clearSelectedAbonents()

        // The whole drawn cell, header included, takes drops and the mouse; the mouse area lies
        // under the strip, whose sliders and buttons take their own presses.
        DropArea {
            id: drop
            width: area.cellWidth - area.margins
            height: area.cellHeight - area.margins
            onDropped: (event) => area.dropOnCell(event, cell.index, cell.abonentId)
        }
        MouseArea {
            id: cellMouse
            objectName: "cellMouse"
            anchors.fill: drop
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            preventStealing: true  // a cell dragged up or down is not a flick of the grid
            property bool moved: false
            property point pressedAt
            onPressed: (mouse) => {
                moved = false
                pressedAt = Qt.point(mouse.x, mouse.y)
            }
            onPositionChanged: (mouse) => {
                if (!pressed || !(pressedButtons & Qt.LeftButton))
                    return
                if (!moved && (mouse.x !== pressedAt.x || mouse.y !== pressedAt.y)) {
                    moved = true
                    area.startCellDrag(cell, cellMouse)
                }
                if (moved)
                    area.moveDragLabel(cellMouse, mouse.x, mouse.y)
            }
            onReleased: (mouse) => {
                if (moved) {
                    moved = false
                    area.endCellDrag()
                    return
                }
                if (mouse.button === Qt.RightButton) {
                    area.openCellMenu(cell, mouse.x, mouse.y)
                    cell.forceActiveFocus()
                } else if (area.cellClicked(cell.index, mouse.modifiers)) {
                    cell.forceActiveFocus()
                }
            }
            onCanceled: if (moved) { moved = false; area.endCellDrag() }
        }

        Rectangle {
            id: header
            objectName: "groupHeader"
            width: cell.span * area.cellWidth - area.margins
            height: area.groupRowHeight
            color: cell.matrixGroupColor !== "" ? cell.matrixGroupColor : Style.palette.base
            border.color: Style.palette.shadow
            Row {
                anchors.fill: parent
                Repeater {
                    model: cell.matrixGroupTitle === "" ? 0 : Math.max(1, Math.floor(header.width / 400))
                    Text {
                        required property int index
                        objectName: "groupTitle"
                        width: header.width / Math.max(1, Math.floor(header.width / 400))
                        height: header.height
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        text: cell.matrixGroupTitle
                        color: "black"
                        font.pixelSize: area._settings && area._settings.operatorLayoutGroupsTextPixelSize
                                        ? area._settings.operatorLayoutGroupsTextPixelSize : 14
                    }
                }
            }
        }
        Rectangle {
            id: frame
            objectName: "cellFrame"
            y: area.groupRowHeight + area.groupRowSpacing
            width: area.cellWidth - area.margins
            height: area.cellHeight - area.margins - area.groupRowHeight - area.groupRowSpacing
            radius: 3
            color: cell.abonentObject ? Style.palette.base : Style.palette.mid
            border.color: cell.dropValid ? Style.palette.shadow : cell.selected ? Style.palette.highlight
                                                          : cell.highlighted ? Style.palette.midlight : Style.palette.dark
            border.width: cell.dropValid || cell.selected || cell.highlighted ? 2 : 1
            ColumnLayout {
                id: inner
                anchors.fill: parent
                anchors.margins: 5
                spacing: 2
            }
        }
    }

    Component {
        id: defaultCell
        ControlBaseDelegate {
            id: defaultItem
            readonly property bool dect: !!abonentObject && abonentObject.deviceType === TolCommonUi.Enums.DeviceType.DECT
            ControlCellTitle { abonent: defaultItem.abonentObject }
            Common.VolumeLevelsControlVerticalDefault {
                id: defaultStrip
                objectName: "strip"
                Layout.alignment: Qt.AlignHCenter
                Layout.fillHeight: true
                abonent: defaultItem.abonentObject
                enableLevelControl: !defaultItem.dect
                onAbonentChanged: if (defaultItem.dect) resetLevel()
                Component.onCompleted: if (defaultItem.dect) resetLevel()
            }
        }
    }
    Component {
        id: extendedCell
        ControlBaseDelegate {
            id: extendedItem
            ControlCellTitle { abonent: extendedItem.abonentObject }
            Common.VolumeLevelsControlVerticalExtended {
                objectName: "strip"
                Layout.alignment: Qt.AlignHCenter
                Layout.fillHeight: true
                abonent: extendedItem.abonentObject
            }
        }
    }
    Component {
        id: simplifiedCell
        ControlBaseDelegate {
            id: simplifiedItem
            ControlCellTitle { abonent: simplifiedItem.abonentObject }
            Common.VolumeLevelsControlVerticalCompact {
                objectName: "strip"
                Layout.alignment: Qt.AlignHCenter
                Layout.fillHeight: true
                abonent: simplifiedItem.abonentObject
            }
        }
    }

    // The label that follows the pointer while a cell is dragged, above every area.
    Text {
        id: dragLabel
        objectName: "controlDragLabel"
        property var draggedObjects: []
        property Item dragMouseArea: null
        readonly property bool dragged: draggedObjects.length > 0 && dragMouseArea !== null
        parent: area._hasWindow && appWindow.globalDragParentItem ? appWindow.globalDragParentItem : area
        z: 10000
        visible: dragged
        leftPadding: 15
        topPadding: 15
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        font.pixelSize: Style.tableTextPixelSize
        color: Style.palette.text
        text: draggedObjects.filter(obj => obj && obj.valid).map(obj => obj.title).join("\n")
        Drag.active: dragged
        Drag.dragType: Drag.Internal
        Drag.source: dragLabel
        Drag.hotSpot.x: 0
        Drag.hotSpot.y: 0
    }

    // ---- menus

    component ControlMenuItem: Common.ContextMenuItem {
        leftPadding: area.modeName === "Default" ? 3 : 23
    }

    Common.ControlMenu {
        id: cellMenu
        objectName: "cellMenu"
        property int row: -1
        extended: area.modeName === "Extended"
        onAbonentObjectChanged: rebuild()
        onClosed: {
            row = -1
            abonentObject = null
        }
        function rebuild() {
            while (count > 0) {
                const item = itemAt(0)
                removeItem(item)
                if (item)
                    item.destroy()
            }
            if (!abonentObject && row < 0)
                return
            if (area.modeName !== "Default") {
                addControlMenuItems()
                addSeparator()
            }
            addComponent(removeEntry)
            if (abonentObject) {
                addComponent(clearEntry)
                if (typeof _qml_bridge === "undefined" || _qml_bridge.currentUserRole !== TolCommonUi.Enums.UserRole.Operator)
                    addComponent(goToEntry)
            } else if (typeof _qml_bridge === "undefined" || !_qml_bridge.controllerModeEnabled) {
                addComponent(assignEntry)
            }
        }
        // An assignment of an unchanged object still rebuilds: the cell may have changed.
        function show(row_, obj, px, py) {
            x = px
            y = py
            row = row_
            // A row without object is an empty cell: rebuilt as such even when null stays null.
            if (abonentObject === obj)
                rebuild()
            else
                abonentObject = obj
            open()
        }
    }
    Component {
        id: removeEntry
        ControlMenuItem {
            objectName: "removeItem"
            text: qsTr("Remove")
            onTriggered: {
                const obj = _control_model.getAbonentObject(cellMenu.row)
                if (!obj)
                    _control_model.deleteCell(cellMenu.row)
                else
                    area.removeWithCheck(obj)
            }
        }
    }
    Component {
        id: clearEntry
        ControlMenuItem {
            objectName: "clearItem"
            text: qsTr("Clear")
            onTriggered: area.clearCellWithCheck(cellMenu.row)
        }
    }
    Component {
        id: goToEntry
        ControlMenuItem {
            objectName: "goToItem"
            text: qsTr("Go to abonent")
            onTriggered: if (area._hasWindow) appWindow.navigateToConnectionsAreaRequested(cellMenu.abonentObject)
        }
    }
    Component {
        id: assignEntry
        ControlMenuItem {
            id: assignItem
            objectName: "assignItem"
            text: qsTr("Assign...")
            onTriggered: {
                const host = area._hasWindow && appWindow.globalDragParentItem ? appWindow.globalDragParentItem : area
                const at = assignItem.mapToItem(host, 0, 0)
                picker.parent = host
                picker.row = cellMenu.row
                picker.setCoordinates(at.x, at.y)
                picker.open()
            }
        }
    }

    ThemedMenu {
        id: multiCellMenu
        objectName: "multiCellMenu"
        ControlMenuItem { objectName: "multiRemoveItem"; text: qsTr("Remove"); onTriggered: area._forSelected(true) }
        ControlMenuItem { objectName: "multiClearItem"; text: qsTr("Clear"); onTriggered: area._forSelected(false) }
    }

    ThemedMenu {
        id: freeSpaceMenu
        objectName: "freeSpaceMenu"
        ControlMenuItem { objectName: "addCellItem"; text: qsTr("Add cell"); onTriggered: _control_model.addCells(1) }
        ControlMenuItem { objectName: "addCellsItem"; text: qsTr("Add cells..."); onTriggered: addCells.open() }
        ControlMenuItem { objectName: "clearAllItem"; text: qsTr("Clear all"); onTriggered: clearAllQuestion.open() }
        ControlMenuItem { objectName: "deleteAllItem"; text: qsTr("Delete all cells"); onTriggered: deleteAllQuestion.open() }
    }

    Common.AbonentSearchMenu {
        id: picker
        objectName: "controlPicker"
        property int row: -1
        sourceModel: _dev_abo_slot_tree_model
        onSourceModelIdxSelected: (idx) => {
            if (area._isValidIndex(idx))
                area.assignOrReplace(idx, row)
        }
        onClosed: row = -1
    }

    // ---- dialogs

    Common.ConfirmDialog {
        id: confirmReplacement
        objectName: "confirmReplacementDialog"
        property string oldTitle: ""
        property string newTitle: ""
        property var idx: null
        property var row: null
        title: qsTr("Confirm replacement")
        message: qsTr("Selected cell is occupied. Would you like to replace abonent %1 with abonent %2?")
                 .arg(oldTitle).arg(newTitle)
        footer: DialogButtonBox {
            palette: confirmReplacement.palette
            Button {
                objectName: "replaceButton"
                text: qsTr("Replace")
                DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
                onClicked: { area.checkAssign(confirmReplacement.idx, confirmReplacement.row); confirmReplacement.close() }
            }
            Button {
                objectName: "useFreeCellButton"
                text: qsTr("Use free cell")
                DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
                onClicked: { area.checkAssign(confirmReplacement.idx, -1); confirmReplacement.close() }
            }
            Button {
                objectName: "cancelButton"
                text: qsTr("Cancel")
                DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
                onClicked: confirmReplacement.close()
            }
        }
        onClosed: {
            oldTitle = ""
            newTitle = ""
            idx = null
            row = null
        }
    }

    Common.ConfirmDialog {
        id: alreadyAssigned
        objectName: "alreadyAssignedDialog"
        property var idx: null
        property var row: null
        title: qsTr("Already assigned")
        footer: DialogButtonBox {
            palette: alreadyAssigned.palette
            Button {
                objectName: "assignAnywayButton"
                text: qsTr("Assign anyway")
                DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
                onClicked: { area.assignIdxToRow(alreadyAssigned.idx, alreadyAssigned.row); alreadyAssigned.close() }
            }
            Button {
                objectName: "resetPreviousButton"
                text: qsTr("Reset previous")
                DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
                onClicked: {
                    _control_model.clearDevAboCells(alreadyAssigned.idx)
                    area.assignIdxToRow(alreadyAssigned.idx, alreadyAssigned.row)
                    alreadyAssigned.close()
                }
            }
            Button {
                objectName: "cancelButton"
                text: qsTr("Cancel")
                DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
                onClicked: alreadyAssigned.close()
            }
        }
        onClosed: {
            message = ""
            idx = null
            row = null
            _control_model.resetHighlight()
        }
    }

    Common.WarningDialog {
        id: multiChannelWarning
        objectName: "multiChannelWarning"
        title: qsTr("Cannot assign multi-channel device to control")
        message: qsTr("Selected control cell is occupied. Please, select an unoccupied cell.")
        standardButtons: Dialog.Ok
    }

    Common.ConfirmDialog {
        id: testModeQuestion
        objectName: "testModeDialog"
        property var obj: null
        property bool remove: true
        title: ""
        message: qsTr("The test mode is enabled for the abonent. Reset this mode?")
        standardButtons: Dialog.Yes | Dialog.Cancel
        onAccepted: {
            const target = obj
            if (target) {
                if (target.type === Enums.EntryType.Device)
                    target.offAllAbonentsTestModes()
                else
                    target.setAndResolveTestMode(TolCommonUi.Enums.ETestMode.Off)
                if (remove)
                    area.remove(target)
                else
                    area.clear(target)
            }
            obj = null
        }
        onRejected: obj = null
    }

    Common.ConfirmDialog {
        id: multiTestModeQuestion
        objectName: "multiTestModeDialog"
        property bool remove: true
        title: ""
        message: qsTr("Test modes are enabled for selected abonents. Reset this modes?")
        function run(reset) {
            if (remove)
                _control_model.deleteSelectedCells(reset)
            else
                _control_model.clearSelectedAbonents(reset)
            close()
        }
        footer: DialogButtonBox {
            palette: multiTestModeQuestion.palette
            Button {
                objectName: "yesButton"
                text: qsTr("Yes")
                DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
                onClicked: multiTestModeQuestion.run(true)
            }
            Button {
                objectName: "noButton"
                text: qsTr("No")
                DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
                onClicked: multiTestModeQuestion.run(false)
            }
            Button {
                objectName: "cancelButton"
                text: qsTr("Cancel")
                DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
                onClicked: multiTestModeQuestion.close()
            }
        }
    }

    Common.ConfirmDialog {
        id: clearAllQuestion
        objectName: "clearAllDialog"
        title: qsTr("Clear all cells")
        message: qsTr("Please confirm clearing all cells. All test modes will be reset.")
        standardButtons: Dialog.Ok | Dialog.Cancel
        onAccepted: _control_model.clearAllAbonents()
    }

    Common.ConfirmDialog {
        id: deleteAllQuestion
        objectName: "deleteAllDialog"
        title: qsTr("Delete all cells")
        message: qsTr("Please confirm deleting all cells. All test modes will be reset.")
        standardButtons: Dialog.Ok | Dialog.Cancel
        onAccepted: _control_model.deleteAllCells(true)
    }

    Common.IconlessDialog {
        id: addCells
        objectName: "addCellsDialog"
        width: 300
        height: 100
        title: qsTr("Add cells")
        standardButtons: Dialog.Ok | Dialog.Cancel
        readonly property alias field: cellsField
        ColumnLayout {
            anchors.fill: parent
            Label { text: qsTr("No. of cells") }
            Common.TolTextField {
                id: cellsField
                objectName: "cellsCountField"
                Layout.fillWidth: true
                text: "2"
                validator: IntValidator { bottom: 1; top: 99 }
                Keys.onReturnPressed: { addCells.accept(); addCells.close() }
                Keys.onEnterPressed: { addCells.accept(); addCells.close() }
            }
        }
        onAccepted: _control_model.addCells(parseInt(cellsField.text, 10) || 0)
    }
}
