import QtQuick
import voder.gui
import tolvane_common.gui as TolCommonUi

// The console's group box: the common one with the console's bottom margin.
TolCommonUi.TolCommonGroupBox {
    bottomPaddingSize: Style.defaultMargin
}
