import QtQuick
import QtQuick.Layouts
import tolvane_common.gui as TolCommonUi

// One frame of a face's row: it stretches to the row's height and shares the spare width.
TolCommonUi.CommonRect {
    Layout.fillWidth: true
    Layout.fillHeight: true
    Layout.minimumHeight: TolCommonUi.Style.itemMinHeight
    Layout.maximumHeight: TolCommonUi.Style.itemMaxHeight
}
