import QtQuick

QtObject {
    property int visualType: 0
    function textCell() { return visualType === 0 }
    function noColumn(role) { return role === -1 }
    mode: 1
}
