import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.qmlmodels
import voder.gui
import tolvane_common.gui as TolCommonUi

// The audio I/O layout of one device: which channels its abonents take, as inputs, outputs or
// both. Edits stay in a local copy until Apply sends the whole layout; the server then creates
// or removes the abonents and the device's changed abonents reload the copy.
Item {
    id: layoutArea
    property var device: null
    property var availableChannels: []
    property var availableChannelModes: []
    property var ioLayoutDict: ({})
    property bool modified: false
    readonly property bool canAddAbonent: add_ch_box.currentIndex !== -1 && add_mode_box.currentIndex !== -1
    property bool anyAbonentHasConnections: false
    readonly property bool selectedAbonentHasConnections: !!table_view.selectedIoData
                                                          && table_view.selectedIoData.hasConnections === true
    readonly property bool selectedAbonentIsNotDECT: !table_view.selectedIoData
                                                     || table_view.selectedIoData.boardType !== TolCommonUi.Enums.Kp404BoardType.DECT
    property bool isThereAtLeastOneDect: false
    property var storedAudioIoLayout: []
    property var storedAudioIoBoardsLayout: []
    property int changeAudioIoLayoutRequestId: -1
    readonly property int rowHeight: 26
    property color selectedBorderColor: Style.palette.highlight
    property color selectedFillColor: Style.highlightBaseBlue
    property color hasIdBorderColor: Style.palette.mid
    property color hasConnectionsFillColor: Style.palette.light
    property color noIdBorderColor: Style.palette.midlight
    property color freePlugBorderColor: Style.palette.dark
    property alias ioLayoutModel: io_layout_model
    property alias boardsLayoutModel: boards_layout_model
    property alias tableView: table_view
    property alias channelBox: add_ch_box
    property alias modeBox: add_mode_box
    property alias addButton: add_button
    property alias removeButton: remove_button
    property alias clearButton: clear_button
    property alias applyButton: apply_button
    property alias resetButton: reset_button
    property alias hintLabel: hint_label
    property alias plugMap: plug_map
    property alias plugGrid: visual_layout_grid

    signal applyPressed()

    // One plug of the map: a ring while free, a dot in the colour of the abonent taking it.
    // Only a free plug takes clicks; a click on a taken one reaches the abonent's frame below.
    component Plug: Item {
        id: plug
        required property var area
        required property var ioData
        required property int index
        required property bool input
        readonly property bool free: ioData === null || ioData === undefined
        readonly property var selectedIoData: area.tableView.selectedIoData
        readonly property bool selected: !free && !!selectedIoData && selectedIoData.ioNum === ioData.ioNum
                                         && selectedIoData.ioMode === ioData.ioMode
        readonly property bool hasId: !free && String(ioData.id ?? "") !== ""
        readonly property bool hasConnections: !free && ioData.hasConnections === true
        readonly property color dotColor: selected ? (hasConnections ? area.hasIdBorderColor : area.selectedBorderColor)
                                                   : (hasId ? area.hasIdBorderColor : area.noIdBorderColor)
        objectName: (input ? "inPlug_" : "outPlug_") + index
        width: 36
        height: 36
        Rectangle {
            anchors.centerIn: parent
            width: plug.free ? 12 : 4
            height: width
            radius: width / 2
            color: plug.free ? "transparent" : plug.dotColor
            border.width: plug.free ? 1 : 0
            border.color: plug.area.freePlugBorderColor
        }
        MouseArea {
            anchors.fill: parent
            enabled: plug.free
            onClicked: plug.area.onPlugClicked(plug.index, plug.input)
        }
    }

    // The values of TolCommonUi.Enums.AudioIoMode, which no JavaScript object can hold.
    readonly property var _modes: ({ Default: 0, MonoIo: 1, MonoIn: 2, MonoOut: 3, StereoIo: 4, StereoIn: 5, StereoOut: 6 })
    function modeText(mode) { return TolCommonUi.EnumConvert.translated.audioIoModeToStr(mode) }
    // The offered modes are named again in a new language, the choice kept.
    readonly property var _texts: TolCommonUi.EnumConvert.translated
    on_TextsChanged: {
        availableChannelModes = availableChannelModes.map(
                    entries => entries.map(entry => ({ ioMode: entry.ioMode, text: modeText(entry.ioMode) })))
        add_mode_box.updateModel()
    }
    function _sameRecord(row, record) { return row.ioNum === record.ioNum && row.ioMode === record.ioMode }
    function _rows() { return io_layout_model.rows }

    function resetModel() {
        io_layout_model.clear()
        table_view.selectedRow = -1
        anyAbonentHasConnections = false
        isThereAtLeastOneDect = false
        changeAudioIoLayoutRequestId = -1
        boards_layout_model.clear()
        if (!device) {
            storedAudioIoLayout = []
            updateAvailableChannels()
            modified = false
            return
        }
        const stored = Array.from(device.getAudioIoLayout() || [])
        const rows = []
        for (const record of stored) {
            if (record.ioMode === _modes.Default)
                record.ioMode = _modes.MonoIo
            rows.push({
                ioNum: Number(record.ioNum), ioMode: Number(record.ioMode), id: String(record.id ?? ""),
                title: String(record.title ?? ""), hasConnections: record.hasConnections === true,
                boardType: record.boardType === undefined ? -1 : Number(record.boardType)
            })
            if (record.hasConnections === true)
                anyAbonentHasConnections = true
            if (record.boardType === TolCommonUi.Enums.Kp404BoardType.DECT)
                isThereAtLeastOneDect = true
        }
        storedAudioIoLayout = stored
        io_layout_model.rows = rows
        resetBoards()
        updateAvailableChannels()
        modified = false
    }
    function resetBoards() {
        if (!device || typeof device.getAudioIoBoardsLayout !== "function")
            return
        boards_layout_model.clear()
        storedAudioIoBoardsLayout = Array.from(device.getAudioIoBoardsLayout() || [])
        for (const board of storedAudioIoBoardsLayout)
            boards_layout_model.append(board)
    }
    function updateAvailableChannels(reset_selection = true) {
        const M = _modes
        const dict = {}
        for (const row of _rows()) {
            if (!dict[row.ioNum])
                dict[row.ioNum] = []
            dict[row.ioNum].push(row.ioMode)
        }
        ioLayoutDict = dict
        const on = (channel, modes) => (dict[channel] || []).some(mode => modes.indexOf(mode) >= 0)
        const count = device ? Number(device.audioIoCount) : 0
        const channels = []
        const channelModes = []
        for (let j = 0; j < count; ++j) {
            let inTaken, outTaken, partnerIn = true, partnerOut = true
            if (j % 2 === 0) {
                inTaken = on(j, [M.StereoIo, M.StereoIn, M.MonoIo, M.MonoIn])
                outTaken = on(j, [M.StereoIo, M.StereoOut, M.MonoIo, M.MonoOut])
                if (j + 1 < count) {
                    partnerIn = on(j, [M.StereoIo, M.StereoIn]) || on(j + 1, [M.MonoIo, M.MonoIn])
                    partnerOut = on(j, [M.StereoIo, M.StereoOut]) || on(j + 1, [M.MonoIo, M.MonoOut])
                }
            } else {
                inTaken = on(j, [M.MonoIo, M.MonoIn]) || on(j - 1, [M.StereoIo, M.StereoIn])
                outTaken = on(j, [M.MonoIo, M.MonoOut]) || on(j - 1, [M.StereoIo, M.StereoOut])
            }
            const offered = []
            if (!inTaken)
                offered.push(M.MonoIn)
            if (!outTaken)
                offered.push(M.MonoOut)
            if (!inTaken && !outTaken)
                offered.push(M.MonoIo)
            if (j % 2 === 0) {
                if (!inTaken && !partnerIn)
                    offered.push(M.StereoIn)
                if (!outTaken && !partnerOut)
                    offered.push(M.StereoOut)
                if (!inTaken && !outTaken && !partnerIn && !partnerOut)
                    offered.push(M.StereoIo)
            }
            if (offered.length === 0)
                continue
            channels.push(j)
            channelModes.push(offered.map(mode => ({ ioMode: mode, text: modeText(mode) })))
        }
        availableChannelModes = channelModes
        availableChannels = channels
        if (reset_selection)
            add_ch_box.currentIndex = -1
    }
    function checkModified() {
        const rows = _rows()
        const stored = storedAudioIoLayout
        let differs = rows.length !== stored.length
        for (let i = 0; !differs && i < rows.length; ++i)
            differs = !_sameRecord(rows[i], stored[i])
        modified = differs
    }
    function addAbonent() {
        if (!canAddAbonent)
            return
        const channel = availableChannels[add_ch_box.currentIndex]
        const mode = add_mode_box.currentValue
        const rows = _rows()
        let at = rows.length
        for (let i = 0; i < rows.length; ++i) {
            if (rows[i].ioNum > channel || (rows[i].ioNum === channel && rows[i].ioMode > mode)) {
                at = i
                break
            }
        }
        // An abonent removed and added again is the same abonent.
        const known = storedAudioIoLayout.find(record => record.ioNum === channel && record.ioMode === mode)
        io_layout_model.insertRow(at, {
            ioNum: channel, ioMode: mode, id: known ? String(known.id ?? "") : "",
            title: known ? String(known.title ?? "") : "", hasConnections: !!known && known.hasConnections === true,
            boardType: known && known.boardType !== undefined ? Number(known.boardType) : -1
        })
        updateAvailableChannels(false)
        let next = -1
        for (let i = 0; i < availableChannels.length && next === -1; ++i) {
            if (availableChannelModes[i].some(entry => entry.ioMode === mode))
                next = i
        }
        add_ch_box.currentIndex = next
        add_mode_box.updateModel()
        if (next !== -1)
            add_mode_box.currentIndex = Math.max(0, add_mode_box.indexOfValue(mode))
        checkModified()
    }
    function removeSelectedAbonent() {
        const row = table_view.selectedRow
        if (row < 0 || row >= io_layout_model.rowCount)
            return
        io_layout_model.removeRow(row)
        updateAvailableChannels()
        const count = io_layout_model.rowCount
        table_view.selectedRow = count === 0 ? -1 : (row < count ? row : 0)
        checkModified()
    }
    function clearLayout() {
        const had = io_layout_model.rowCount
        io_layout_model.clear()
        table_view.selectedRow = -1
        updateAvailableChannels()
        if (had > 0)
            modified = true
    }
    function getAudioIoLayout() {
        return _rows().map(row => ({ ioNum: row.ioNum, ioMode: row.ioMode }))
    }
    function applyAudioIoLayout() {
        if (!modified || !device)
            return
        changeAudioIoLayoutRequestId = _icom_data_manager.applyAudioIoLayout(String(device.id), getAudioIoLayout())
    }
    function tryAddAbonent(desired_ch, desired_mode) {
        if (desired_ch === -1 || desired_mode === -1) {
            add_ch_box.currentIndex = -1
            add_mode_box.currentIndex = -1
            return false
        }
        const at = availableChannels.indexOf(desired_ch)
        if (at < 0 || !availableChannelModes[at].some(entry => entry.ioMode === desired_mode))
            return false
        add_ch_box.currentIndex = at
        add_mode_box.currentIndex = add_mode_box.indexOfValue(desired_mode)
        return true
    }
    // Builds the add row's choice from clicks on free plugs: a plug next to the chosen one widens
    // the choice to a stereo pair or to input and output; any other plug starts a new choice.
    function onPlugClicked(clicked_ch, clicked_in) {
        const M = _modes
        const own = clicked_in ? M.MonoIn : M.MonoOut
        if (!canAddAbonent) {
            tryAddAbonent(clicked_ch, own)
            return
        }
        const chosen = Number(availableChannels[add_ch_box.currentIndex])
        const mode = Number(add_mode_box.currentValue)
        if (clicked_ch === chosen && own === mode) {
            tryAddAbonent(-1, -1)
            return
        }
        const d = clicked_ch - chosen
        if (d < -1 || d > 1 || mode === M.StereoIo) {
            tryAddAbonent(clicked_ch, own)
            return
        }
        const modeStereo = mode === M.StereoIn || mode === M.StereoOut
        const modeIn = mode === M.StereoIn || mode === M.MonoIn
        const modeOut = mode === M.StereoOut || mode === M.MonoOut
        const ownRow = (mode === M.StereoIn && clicked_in) || (mode === M.StereoOut && !clicked_in)
        if ((modeStereo && (d < 0 || ownRow)) || (mode === M.MonoIo && d === 0)) {
            tryAddAbonent(clicked_ch, own)
            return
        }
        const both = mode === M.MonoIo || (clicked_in && modeOut) || (!clicked_in && modeIn)
        const stereo = modeStereo || d !== 0
        const target = d === 1 ? clicked_ch - 1 : clicked_ch
        if (stereo && target % 2 !== 0) {
            tryAddAbonent(clicked_ch, own)
            return
        }
        const targetMode = stereo ? (both ? M.StereoIo : (clicked_in ? M.StereoIn : M.StereoOut))
                                  : (both ? M.MonoIo : own)
        tryAddAbonent(target, targetMode)
    }
    // The device's channels or abonents changed: the copy no longer fits it and is loaded again.
    // Edits dropped that way are said in the error list, unless an apply of them is on its way.
    function reloadForChangedDevice() {
        if (modified && changeAudioIoLayoutRequestId === -1 && device && typeof _qml_bridge !== "undefined" && _qml_bridge)
            _qml_bridge.logError(qsTr("The unapplied I/O layout edits of device %1 were dropped: its channels or abonents changed.")
                                 .arg(String(device.id)))
        resetModel()
    }

    onDeviceChanged: resetModel()
    Component.onCompleted: resetModel()

    Connections {
        target: layoutArea.device
        ignoreUnknownSignals: true
        function onAudioIoCountChanged() { layoutArea.reloadForChangedDevice() }
        function onAbonentsCountChanged() { layoutArea.reloadForChangedDevice() }
        function onEnabledOnServerChanged() { layoutArea.resetBoards() }
    }
    Connections {
        target: typeof _qml_bridge !== "undefined" ? _qml_bridge : null
        ignoreUnknownSignals: true
        function onRequestCompleted(req_id) {
            if (req_id === -1 || req_id !== layoutArea.changeAudioIoLayoutRequestId)
                return
            layoutArea.changeAudioIoLayoutRequestId = -1
            layoutArea.modified = false
        }
        function onRequestFailed(req_id, title, detail) {
            if (req_id === -1 || req_id !== layoutArea.changeAudioIoLayoutRequestId)
                return
            layoutArea.changeAudioIoLayoutRequestId = -1
        }
    }

    TableModel {
        id: io_layout_model
        TableModelColumn { display: "ioNum" }
        TableModelColumn { display: "ioMode" }
        TableModelColumn { display: "id" }
        TableModelColumn { display: "title" }
        TableModelColumn { display: "hasConnections" }
    }
    ListModel { id: boards_layout_model }

    ColumnLayout {
        anchors.fill: parent
        spacing: 6

        RowLayout {
            objectName: "addRow"
            Layout.fillWidth: true
            Label { text: qsTr("Channel: ") }
            ComboBox {
                id: add_ch_box
                objectName: "channelBox"
                Layout.preferredWidth: 50
                model: layoutArea.availableChannels
                currentIndex: -1
                onCurrentIndexChanged: {
                    if (currentIndex !== -1)
                        table_view.selectedRow = -1
                    add_mode_box.updateModel()
                }
            }
            Item { Layout.preferredWidth: 15 }
            Label { text: qsTr("Mode: ") }
            ComboBox {
                id: add_mode_box
                objectName: "modeBox"
                // Wide enough for the longest mode offered (the Russian ones exceed 100).
                implicitContentWidthPolicy: ComboBox.WidestText
                Layout.preferredWidth: Math.max(100, implicitWidth)
                textRole: "text"
                valueRole: "ioMode"
                model: []
                function updateModel() {
                    const remembered = currentIndex >= 0 ? currentValue : -1
                    const at = add_ch_box.currentIndex
                    const entries = at >= 0 && at < layoutArea.availableChannelModes.length
                                    ? layoutArea.availableChannelModes[at] : []
                    model = entries
                    if (entries.length === 0) {
                        currentIndex = -1
                        return
                    }
                    const kept = entries.findIndex(entry => entry.ioMode === remembered)
                    currentIndex = kept >= 0 ? kept : 0
                }
            }
            Item { Layout.preferredWidth: 15 }
            TolButton {
                id: add_button
                objectName: "addAbonentButton"
                Layout.preferredWidth: 70
                text: qsTr("Add")
                enabled: layoutArea.canAddAbonent
                onClicked: layoutArea.addAbonent()
            }
            TolButton {
                id: remove_button
                objectName: "removeAbonentButton"
                Layout.preferredWidth: 70
                text: qsTr("Remove")
                enabled: table_view.selectedRow !== -1 && !layoutArea.selectedAbonentHasConnections
                         && layoutArea.selectedAbonentIsNotDECT
                onClicked: layoutArea.removeSelectedAbonent()
            }
            Item { Layout.fillWidth: true }
        }

        // The channel map: an input and an output plug per channel, the abonents as frames over
        // the plugs they take, KP404 boards as brackets below. Clicking free plugs fills in the
        // add row's choice; clicking a frame selects its row.
        Flickable {
            id: plug_map
            objectName: "plugMap"
            Layout.fillWidth: true
            Layout.preferredHeight: visual_layout_grid.height + (boards_layout_model.count > 0 ? 30 : 0)
            visible: !!layoutArea.device && visual_layout_grid.channelCount > 0
            contentWidth: visual_layout_grid.width
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.horizontal: ScrollBar {}

            Repeater {
                id: stereo_separators
                model: visual_layout_grid.channelCount >= 4 ? Math.floor(visual_layout_grid.channelCount / 2) - 1 : 0
                Rectangle {
                    required property int index
                    objectName: "stereoSeparator_" + index
                    x: visual_layout_grid.x + visual_layout_grid.horizontalHeaderWidth
                       + (2 * index + 2) * visual_layout_grid.cellWidth - 1
                    y: visual_layout_grid.y
                    width: 2
                    height: visual_layout_grid.height
                    color: "transparent"
                    border.width: 1
                    border.color: Style.palette.midlight
                }
            }

            Repeater {
                model: visual_layout_grid.layoutRows
                Rectangle {
                    id: abonent_frame
                    required property var modelData
                    required property int index
                    readonly property bool selected: table_view.selectedRow === index
                    readonly property bool hasId: String(modelData.id ?? "") !== ""
                    readonly property bool hasConnections: modelData.hasConnections === true
                    objectName: "abonentFrame_" + index
                    visible: modelData.ioNum !== -1 && modelData.ioMode !== -1
                    x: visual_layout_grid.frameX(modelData.ioNum)
                    y: visual_layout_grid.frameY(modelData.ioMode)
                    width: visual_layout_grid.frameWidth(modelData.ioMode)
                    height: visual_layout_grid.frameHeight(modelData.ioMode)
                    radius: 6
                    border.color: selected && (!hasConnections || !hasId) ? layoutArea.selectedBorderColor
                                                                          : (hasId ? layoutArea.hasIdBorderColor : layoutArea.noIdBorderColor)
                    border.width: selected && !hasConnections ? 2 : 1
                    color: !selected ? "transparent" : (hasConnections ? layoutArea.hasConnectionsFillColor : layoutArea.selectedFillColor)
                    MouseArea {
                        anchors.fill: parent
                        onClicked: table_view.selectedRow = abonent_frame.selected ? -1 : abonent_frame.index
                    }
                }
            }

            Repeater {
                model: boards_layout_model
                Item {
                    id: board_bracket
                    required property int index
                    required property int boardFirstSlot
                    required property int boardSlotsNum
                    required property string boardName
                    objectName: "boardBracket_" + index
                    x: visual_layout_grid.x + visual_layout_grid.horizontalHeaderWidth + 6 + visual_layout_grid.cellWidth * boardFirstSlot
                    y: visual_layout_grid.y + visual_layout_grid.height - 6
                    width: boardSlotsNum * visual_layout_grid.cellWidth - 12
                    height: board_label.implicitHeight * 1.5
                    clip: false
                    Rectangle {
                        anchors.fill: parent
                        radius: 6
                        color: "transparent"
                        border.width: 2
                        border.color: layoutArea.noIdBorderColor
                    }
                    // Opens the bracket upwards, towards the plugs it covers.
                    Rectangle {
                        width: parent.width
                        height: parent.height / 3 + 2
                        color: Style.palette.window
                    }
                    Rectangle {
                        objectName: "boardBadge"
                        width: board_label.implicitWidth + 12
                        height: board_label.implicitHeight + 2
                        x: (parent.width - width) / 2
                        y: 6 * 2.3 + board_label.implicitHeight / 2 - height / 2
                        radius: 6
                        color: Style.palette.window
                        border.width: 2
                        border.color: layoutArea.noIdBorderColor
                        Label {
                            id: board_label
                            anchors.centerIn: parent
                            textFormat: Text.PlainText
                            text: board_bracket.boardName
                        }
                    }
                }
            }

            Rectangle {
                id: candidate_frame
                objectName: "candidateFrame"
                readonly property int channel: layoutArea.canAddAbonent ? Number(layoutArea.availableChannels[add_ch_box.currentIndex]) : -1
                readonly property int mode: layoutArea.canAddAbonent && add_mode_box.currentValue !== undefined ? Number(add_mode_box.currentValue) : -1
                visible: channel !== -1 && mode !== -1
                x: visual_layout_grid.frameX(channel)
                y: visual_layout_grid.frameY(mode)
                width: visual_layout_grid.frameWidth(mode)
                height: visual_layout_grid.frameHeight(mode)
                radius: 5
                color: "transparent"
                border.width: 2
                border.color: layoutArea.selectedBorderColor
            }

            Grid {
                id: visual_layout_grid
                objectName: "plugGrid"
                readonly property int cellWidth: 36
                readonly property int cellHeight: 36
                readonly property int verticalHeaderHeight: 16
                readonly property int horizontalHeaderWidth: 25
                readonly property int channelCount: layoutArea.device ? Math.max(0, Number(layoutArea.device.audioIoCount) || 0) : 0
                property var plugsInToIoData: ({})
                property var plugsOutToIoData: ({})
                property var layoutRows: []
                columns: channelCount + 1
                width: horizontalHeaderWidth + channelCount * cellWidth
                height: verticalHeaderHeight + 2 * cellHeight

                function getRow(io_mode) {
                    const M = layoutArea._modes
                    return io_mode === M.MonoOut || io_mode === M.StereoOut ? 1 : 0
                }
                function getColumnSpan(io_mode) {
                    const M = layoutArea._modes
                    return io_mode === M.StereoIn || io_mode === M.StereoOut || io_mode === M.StereoIo ? 2 : 1
                }
                function getRowSpan(io_mode) {
                    const M = layoutArea._modes
                    return io_mode === M.MonoIo || io_mode === M.StereoIo ? 2 : 1
                }
                function frameX(channel) { return x + horizontalHeaderWidth + channel * cellWidth + 6 }
                function frameY(io_mode) { return y + verticalHeaderHeight + getRow(io_mode) * cellHeight + 6 }
                function frameWidth(io_mode) { return getColumnSpan(io_mode) * cellWidth - 12 }
                function frameHeight(io_mode) { return getRowSpan(io_mode) * cellHeight - 12 }

                // Both maps are replaced as a whole so that every plug reads its row again.
                function updatePlugsToIoData() {
                    const M = layoutArea._modes
                    const ins = {}
                    const outs = {}
                    const rows = layoutArea._rows().slice()
                    for (const row of rows) {
                        const n = row.ioNum
                        const stereo = getColumnSpan(row.ioMode) === 2
                        const pair = stereo && n + 1 < channelCount
                        if (row.ioMode === M.MonoOut || row.ioMode === M.StereoOut) {
                            outs[n] = row
                            if (pair)
                                outs[n + 1] = row
                            continue
                        }
                        ins[n] = row
                        if (pair)
                            ins[n + 1] = row
                        if (row.ioMode === M.MonoIo || row.ioMode === M.StereoIo)
                            outs[n] = row
                        if (row.ioMode === M.StereoIo && pair)
                            outs[n + 1] = row
                    }
                    layoutRows = rows
                    plugsInToIoData = ins
                    plugsOutToIoData = outs
                }

                Connections {
                    target: io_layout_model
                    function onRowCountChanged() { visual_layout_grid.updatePlugsToIoData() }
                    function onRowsChanged() { visual_layout_grid.updatePlugsToIoData() }
                }
                Connections {
                    target: layoutArea
                    function onDeviceChanged() { visual_layout_grid.updatePlugsToIoData() }
                }
                Component.onCompleted: updatePlugsToIoData()

                Item {
                    width: visual_layout_grid.horizontalHeaderWidth
                    height: visual_layout_grid.verticalHeaderHeight
                }
                Repeater {
                    model: visual_layout_grid.channelCount
                    Text {
                        required property int index
                        width: visual_layout_grid.cellWidth
                        height: visual_layout_grid.verticalHeaderHeight
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        color: layoutArea.hasIdBorderColor
                        text: String(index)
                    }
                }
                Text {
                    width: visual_layout_grid.horizontalHeaderWidth
                    height: visual_layout_grid.cellHeight
                    verticalAlignment: Text.AlignVCenter
                    color: Style.palette.text
                    text: qsTr("In")
                }
                Repeater {
                    model: visual_layout_grid.channelCount
                    Plug {
                        area: layoutArea
                        input: true
                        ioData: visual_layout_grid.plugsInToIoData[index] ?? null
                    }
                }
                Text {
                    width: visual_layout_grid.horizontalHeaderWidth
                    height: visual_layout_grid.cellHeight
                    verticalAlignment: Text.AlignVCenter
                    color: Style.palette.text
                    text: qsTr("Out")
                }
                Repeater {
                    model: visual_layout_grid.channelCount
                    Plug {
                        area: layoutArea
                        input: false
                        ioData: visual_layout_grid.plugsOutToIoData[index] ?? null
                    }
                }
            }
        }

        RowLayout {
            objectName: "statusRow"
            Layout.fillWidth: true
            Label {
                text: qsTr("I/O count: ") + (layoutArea.device ? layoutArea.device.audioIoCount : "")
                textFormat: Text.PlainText
            }
            Label {
                id: hint_label
                objectName: "hintLabel"
                Layout.fillWidth: true
                Layout.preferredHeight: 36
                Layout.minimumWidth: 210
                color: layoutArea.hasIdBorderColor
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WordWrap
                text: layoutArea.selectedAbonentHasConnections ? qsTr("Cannot remove abonent which has intercom connections") : " "
            }
            TolButton {
                id: clear_button
                objectName: "clearLayoutButton"
                Layout.preferredWidth: Math.max(70, implicitWidth)  // Russian texts are longer
                text: qsTr("Clear")
                enabled: !layoutArea.anyAbonentHasConnections && !layoutArea.isThereAtLeastOneDect
                onClicked: layoutArea.clearLayout()
            }
            TolButton {
                id: apply_button
                objectName: "applyLayoutButton"
                Layout.preferredWidth: Math.max(70, implicitWidth)
                text: qsTr("Apply")
                enabled: layoutArea.modified
                onClicked: layoutArea.applyPressed()
            }
            TolButton {
                id: reset_button
                objectName: "resetLayoutButton"
                Layout.preferredWidth: Math.max(70, implicitWidth)
                text: qsTr("Reset")
                enabled: layoutArea.modified
                onClicked: layoutArea.resetModel()
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: Style.palette.base
            border.width: 1
            border.color: table_view.activeFocus ? Style.palette.highlight : Style.palette.dark

            HorizontalHeaderView {
                id: header_view
                x: 1
                y: 1
                width: parent.width - 2
                syncView: table_view
                model: [qsTr("Channel"), qsTr("Mode"), qsTr("ID"), qsTr("Title"), qsTr("Has connections")]
                delegate: HeaderDelegate {
                    required property var modelData
                    text: String(modelData)
                    textPixelSize: Style.tableTextPixelSize
                }
            }
            Rectangle {
                x: 1
                y: header_view.y + header_view.height + 1
                width: Math.min(table_view.width, table_view.contentWidth)
                height: Math.min(table_view.height, table_view.contentHeight)
                color: Style.palette.midlight
            }
            TableView {
                id: table_view
                objectName: "layoutTable"
                property int selectedRow: -1
                readonly property var selectedIoData: {
                    void io_layout_model.rowCount
                    return selectedRow >= 0 && selectedRow < io_layout_model.rowCount ? io_layout_model.getRow(selectedRow) : null
                }
                x: 1
                y: header_view.y + header_view.height + 1
                width: parent.width - 2
                height: parent.height - y - 1
                model: io_layout_model
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                rowSpacing: 1
                columnSpacing: 1
                columnWidthProvider: column => [70, 120, 140, 200, 120][column]
                rowHeightProvider: () => layoutArea.rowHeight
                ScrollBar.vertical: ScrollBar {}
                onSelectedRowChanged: if (selectedRow !== -1) add_ch_box.currentIndex = -1

                Keys.onPressed: event => {
                    event.accepted = true
                    const pitch = layoutArea.rowHeight + 1
                    if (event.key === Qt.Key_Down) {
                        if (selectedRow + 1 >= rows)
                            return
                        selectedRow = selectedRow + 1
                        const bottom = (selectedRow + 1) * pitch
                        if (bottom > contentY + height)
                            contentY = bottom - height
                    } else if (event.key === Qt.Key_Up) {
                        if (selectedRow === -1)
                            return
                        if (selectedRow === 0) {
                            selectedRow = -1
                            return
                        }
                        selectedRow = selectedRow - 1
                        const top = selectedRow * pitch
                        if (top < contentY)
                            contentY = top
                    }
                }

                delegate: Rectangle {
                    id: layout_cell
                    required property var model
                    required property int row
                    required property int column
                    readonly property bool selected: table_view.selectedRow === row
                    implicitHeight: layoutArea.rowHeight
                    color: selected ? Style.palette.highlight : Style.palette.light
                    Text {
                        anchors.fill: parent
                        anchors.margins: 3
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        font.pixelSize: Style.tableTextPixelSize
                        color: layout_cell.selected ? Style.palette.highlightedText : Style.palette.text
                        text: layout_cell.column === 1 ? layoutArea.modeText(layout_cell.model.display)
                                                       : String(layout_cell.model.display)
                    }
                    TapHandler {
                        onTapped: {
                            table_view.forceActiveFocus()
                            table_view.selectedRow = table_view.selectedRow === layout_cell.row ? -1 : layout_cell.row
                        }
                    }
                }
            }
        }
    }
}
