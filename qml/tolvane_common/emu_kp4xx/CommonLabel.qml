import QtQuick
import QtQuick.Controls
import tolvane_common.gui as TolCommonUi

// A face's caption. Its own `enabled` only greys the text: the item stays enabled.
Label {
    id: label
    property bool enabled: true // qmllint disable type

    font.pixelSize: TolCommonUi.Style.commonLabelPixelSize
    color: label.enabled ? TolCommonUi.Style.commonLabelColor : TolCommonUi.Style.commonDisabledLabelColor
}
