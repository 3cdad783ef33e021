import QtQuick
import QtQuick.Controls
import voder.gui

// A matrix key with a large centred caption, in capitals unless allUppercase is off.
ManagerMatrixButton {
    id: textButton
    property bool allUppercase: true

    display: AbstractButton.TextOnly
    icon.source: ""
    contentItem: Label {
        objectName: "caption"
        text: textButton.text
        font.pixelSize: 18
        font.capitalization: textButton.allUppercase ? Font.AllUppercase : Font.MixedCase
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
