import QtQuick

// The colours beyond the standard palette roles that the controls of both modules read: pale
// backgrounds, text colours and lamps. The defaults are the light set but for lampRed.
ColorGroup {
    property color highlightBaseRed: "#FFDEDC"
    property color highlightBaseGreen: "#E4FFD7"
    property color highlightBaseBlue: "#C9E7FF"
    property color greenText: "#108512"
    property color redText: "#FB1D32"
    property color orangeText: "#E88B00"
    property color lampRed: "#FB1D32"
    property color lampGreen: "#3AB500"
    property color lampYellow: "#F4DC00"
    property color lampGrey: "#B6B6B6"
}
