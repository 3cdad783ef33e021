import QtQuick
import QtQuick.Controls
import tolvane_common.gui as TolCommonUi

// The one-line entry of the panel controls: greyed text and border when disabled, same fill.
TextField {
    id: field
    selectByMouse: true
    font.pixelSize: TolCommonUi.Style.settingTextPixelSize
    color: enabled ? TolCommonUi.Style.settingTextColor : TolCommonUi.Style.settingDisabledTextColor
    selectionColor: Qt.lighter(TolCommonUi.Style.settingTextColor, 1.5)
    background: Rectangle {
        objectName: "fieldBackground"
        color: TolCommonUi.Style.backgroundColor
        radius: 1
        border.width: 1
        border.color: field.enabled ? TolCommonUi.Style.settingTextBorderColor : TolCommonUi.Style.settingDisabledTextBorderColor
    }
}
