import QtQuick

// One 20 x 20 place of a status row. An image without source draws nothing but keeps its box,
// so each place of the row stays put whatever the others show.
Image {
    required property bool isWhite
    width: 20
    height: 20
    fillMode: Image.PreserveAspectFit
}
