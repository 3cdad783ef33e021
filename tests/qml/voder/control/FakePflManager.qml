import QtQuick

// The data manager as the strips and the cell menu see it: the console's one PFL selection, which
// the test sets as the server's answer would, and a record of every PFL request.
QtObject {
    property QtObject pflParams: QtObject {
        property string abonentId: ""
        property int pflType: 0
    }
    property var calls: []

    function setPflType(abonent_id, type) { calls = calls.concat([["setPflType", abonent_id, type]]) }
    function toggleAndApplyAbonentListen(abonent_id) { calls = calls.concat([["abonentListen", abonent_id]]) }
    function toggleAndApplyServerListen(abonent_id) { calls = calls.concat([["serverListen", abonent_id]]) }
}
