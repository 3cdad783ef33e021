<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Enums</name>
    <message>
        <source>Offline</source>
        <translation>Отключён</translation>
    </message>
    <message>
        <source>Standalone</source>
        <translation>Автономный</translation>
    </message>
    <message>
        <source>Redundancy</source>
        <translation>Резервирование</translation>
    </message>
</context>
</TS>
