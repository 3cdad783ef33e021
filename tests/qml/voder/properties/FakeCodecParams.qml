import QtQuick

// Codec parameters as both codec pages read them (the Opus and the compressed-PCM fields).
QtObject {
    property bool valid: true
    property int appType: 2048
    property int bandwidth: 1103
    property int frameSize: 3
    property bool frameSizeDefault: false
    property int packetsLossPercents: 10
    property int complexity: 5
    property bool dtx: false
    property int maxEncodedLength: 1500
    property int pcmCodecType: 3
    property real thresholdDb: -40
    property real delayMs: 2500
    property int frameLengthMs: 10
}
