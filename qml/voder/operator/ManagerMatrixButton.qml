import QtQuick
import QtQuick.Controls
import voder.gui

// A button of the operator's matrix: a pushed or resting face drawn from an image, tinted with
// blendColor when one is set and veiled while disabled.
Button {
    id: matrixButton
    property string blendColor: ""
    readonly property string _face: "qrc:/qt/qml/voder/gui/qml/resources/images/operator/"
                                    + (matrixButton.checked || matrixButton.down ? "ManagerButtonPush" : "ManagerButtonRest")
                                    + (Style.light ? "" : "_dark") + ".png"

    hoverEnabled: enabled
    implicitHeight: height
    background: BorderImage {
        source: matrixButton._face
        border.left: 14
        border.right: 14
        border.top: 14
        border.bottom: 14
        horizontalTileMode: BorderImage.Stretch
        verticalTileMode: BorderImage.Stretch
        Rectangle {
            anchors.fill: parent
            visible: matrixButton.blendColor !== ""
            color: matrixButton.blendColor === "" ? "transparent" : matrixButton.blendColor
            opacity: matrixButton.hovered ? 0.2 : 0.4
        }
        Rectangle {
            anchors.fill: parent
            visible: !matrixButton.enabled
            color: matrixButton.palette.midlight
            opacity: 0.5
        }
    }
}
