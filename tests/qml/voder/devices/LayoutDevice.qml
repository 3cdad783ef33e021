import QtQuick

// A layout-capable device as the I/O layout editor reads it: its channel count, its layout rows
// (channel, mode, id, title, connections, board) and boards, and the signals that reload it.
QtObject {
    property string deviceId: "KP404-2"
    property string id: deviceId
    property bool valid: true
    property int audioIoCount: 8
    property int abonentsCount: layout.length
    property bool enabledOnServer: true
    property var layout: []
    property var boards: []
    signal connectionsChanged()
    function getAudioIoLayout() { return layout.map(row => Object.assign({}, row)) }
    function getAudioIoBoardsLayout() { return boards.slice() }
    function canManageAudioIoLayout() { return true }
}
