import QtQuick
import QtQuick.Controls
import voder.gui
import tolvane_common.gui as TolCommonUi

// A key of the operator's matrix: a raised key face at rest, pressed in while held or checked,
// tinted with blendColor when one is set and greyed while disabled. The key images follow the
// colour scheme in force; only a dark one takes the dark images, an unknown one counts as light.
Button {
    id: matrixButton
    property string blendColor: ""
    // Qt 6.4 has no style-hints colour scheme: the reported one, else the theme switch's choice.
    readonly property bool darkFace: (TolCommonUi.ColorScheme.colorScheme !== TolCommonUi.ColorScheme.Unknown
                                      ? TolCommonUi.ColorScheme.colorScheme : Style.colorScheme)
                                     === TolCommonUi.ColorScheme.Dark
    readonly property bool pushedFace: checked || down
    readonly property string faceSource: "qrc:/qt/qml/voder/gui/qml/resources/images/operator/"
                                         + (pushedFace ? "ManagerButtonPush" : "ManagerButtonRest")
                                         + (darkFace ? "_dark" : "")

    hoverEnabled: enabled
    implicitHeight: height
    background: BorderImage {
        objectName: "keyFace"
        source: matrixButton.faceSource
        border.left: 14
        border.right: 14
        border.top: 14
        border.bottom: 14
        horizontalTileMode: BorderImage.Stretch
        verticalTileMode: BorderImage.Stretch

        Loader {
            objectName: "tint"
            anchors.fill: parent
            active: matrixButton.blendColor !== ""
            sourceComponent: Rectangle {
                color: matrixButton.blendColor
                opacity: matrixButton.hovered ? 0.2 : 0.4
            }
        }
        Loader {
            objectName: "grey"
            anchors.fill: parent
            active: !matrixButton.enabled
            sourceComponent: Rectangle {
                color: matrixButton.palette.midlight
                opacity: 0.5
            }
        }
    }
}
