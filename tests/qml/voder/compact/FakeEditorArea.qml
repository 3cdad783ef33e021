import QtQuick

// A properties or layout screen as a compact page hosts it: the objects it is given, its unsaved
// edits, and how often it was asked to reload or to apply.
Item {
    property var device: null
    property var abonent: null
    property bool modified: false
    property int resets: 0
    property int applies: 0
    signal applyPressed()
    function resetModel() { ++resets }
    function applyAudioIoLayout() { ++applies }
}
