<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AbonentCreateArea</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Dect control type</source>
        <translation>Тип контроллера DECT</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>AbonentEntry</name>
    <message>
        <source>Invalid id</source>
        <translation>Некорректный ID</translation>
    </message>
</context>
<context>
    <name>AbonentPropertiesComponents</name>
    <message>
        <source>Device type</source>
        <translation>Тип устройства</translation>
    </message>
    <message>
        <source>Abonent ID</source>
        <translation>ID абонента</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Активирован</translation>
    </message>
    <message>
        <source>Audio IO Num</source>
        <translation>Номер аудиовхода/выхода</translation>
    </message>
    <message>
        <source>Audio IO Mode</source>
        <translation>Режим аудиовхода/выхода</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Комментарий</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Группа</translation>
    </message>
    <message>
        <source>Clear group</source>
        <translation>Очистить группу</translation>
    </message>
    <message>
        <source>Show group</source>
        <translation>Показывать группу</translation>
    </message>
    <message>
        <source>Mute In</source>
        <translation>Заглушить вход</translation>
    </message>
    <message>
        <source>Mute Out</source>
        <translation>Заглушить выход</translation>
    </message>
    <message>
        <source>Alias</source>
        <translation>Псевдоним</translation>
    </message>
    <message>
        <source>Show alias</source>
        <translation>Показывать псевдоним</translation>
    </message>
    <message>
        <source>Enable logging</source>
        <translation>Включить запись</translation>
    </message>
    <message>
        <source>Do not create directories</source>
        <translation>Не создавать папки</translation>
    </message>
    <message>
        <source>Service tap logging mode</source>
        <translation>Режим записи служебной подслушки</translation>
    </message>
    <message>
        <source>Muting on the device</source>
        <translation>Заглушение на устройстве</translation>
    </message>
    <message>
        <source>Enable logging of events in the database</source>
        <translation>Записывать события в базу данных</translation>
    </message>
    <message>
        <source>Custom attributes</source>
        <translation>Пользовательские атрибуты</translation>
    </message>
    <message>
        <source>Matrices</source>
        <translation>Матрицы</translation>
    </message>
    <message>
        <source>IFB source</source>
        <translation>Источник IFB</translation>
    </message>
    <message>
        <source>IFB destination</source>
        <translation>Получатель IFB</translation>
    </message>
    <message>
        <source>Echo canceller</source>
        <translation>Эхоподавитель</translation>
    </message>
    <message>
        <source>Noise reduction</source>
        <translation>Шумоподавление</translation>
    </message>
    <message>
        <source>Noise reduction level</source>
        <translation>Уровень шумоподавления</translation>
    </message>
    <message>
        <source>Automatic gain control</source>
        <translation>Автоматическая регулировка усиления</translation>
    </message>
    <message>
        <source>Enable transient suppression</source>
        <translation>Подавление переходных помех</translation>
    </message>
    <message>
        <source>Processor reboot interval (0 - disabled), s</source>
        <translation>Интервал перезапуска обработки (0 - выключен), с</translation>
    </message>
    <message>
        <source>Noise gate</source>
        <translation>Шумовой порог</translation>
    </message>
    <message>
        <source>Threshold, dB</source>
        <translation>Порог, дБ</translation>
    </message>
    <message>
        <source>Delay, ms</source>
        <translation>Задержка, мс</translation>
    </message>
</context>
<context>
    <name>AbonentSearchMenu</name>
    <message>
        <source>Filter device by title</source>
        <translation>Фильтр устройств по названию</translation>
    </message>
</context>
<context>
    <name>AbonentSpecificProperties</name>
    <message>
        <source>SIP Transport ID</source>
        <translation>ID SIP-транспорта</translation>
    </message>
    <message>
        <source>Required field</source>
        <translation>Обязательное поле</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Имя пользователя</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Domain</source>
        <translation>Домен</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Call action on busy</source>
        <translation>Действие при занятом абоненте</translation>
    </message>
    <message>
        <source>Proxies list</source>
        <translation>Список прокси</translation>
    </message>
    <message>
        <source>Proxy address</source>
        <translation>Адрес прокси</translation>
    </message>
    <message>
        <source>Assistants numbers</source>
        <translation>Номера ассистентов</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>Assistants abonent IDs</source>
        <translation>ID абонентов-ассистентов</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Dialing a phone number</source>
        <translation>Набор телефонного номера</translation>
    </message>
    <message>
        <source>Phone number</source>
        <translation>Телефонный номер</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Вызвать</translation>
    </message>
    <message>
        <source>Hang up</source>
        <translation>Положить трубку</translation>
    </message>
    <message>
        <source>Dect unit ID</source>
        <translation>ID трубки DECT</translation>
    </message>
    <message>
        <source>Connected device ID</source>
        <translation>ID подключённого устройства</translation>
    </message>
    <message>
        <source>Connected device channel ID</source>
        <translation>ID канала подключённого устройства</translation>
    </message>
    <message>
        <source>Abonent type</source>
        <translation>Тип абонента</translation>
    </message>
    <message>
        <source>Dect unit type</source>
        <translation>Тип трубки DECT</translation>
    </message>
    <message>
        <source>Connection state</source>
        <translation>Состояние подключения</translation>
    </message>
    <message>
        <source>Isolated channel mode</source>
        <translation>Режим изолированного канала</translation>
    </message>
    <message>
        <source>Board type</source>
        <translation>Тип платы</translation>
    </message>
    <message>
        <source>Gain dB</source>
        <translation>Усиление, дБ</translation>
    </message>
    <message>
        <source>Gain adjusting mode</source>
        <translation>Режим регулировки усиления</translation>
    </message>
    <message>
        <source>+48V Phantom power</source>
        <translation>Фантомное питание +48 В</translation>
    </message>
    <message>
        <source>Linked abonent ID</source>
        <translation>ID связанного абонента</translation>
    </message>
    <message>
        <source>Unlink</source>
        <translation>Отвязать</translation>
    </message>
    <message>
        <source>Mapped abonent title</source>
        <translation>Название сопоставленного абонента</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
</context>
<context>
    <name>AbonentsArea</name>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Состояние</translation>
    </message>
</context>
<context>
    <name>AggregateObjectBase</name>
    <message>
        <source>&lt;different values...&gt;</source>
        <translation>&lt;разные значения...&gt;</translation>
    </message>
</context>
<context>
    <name>ApplyCancelDialog</name>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>ApplyUnsavedDialog</name>
    <message>
        <source>Unsaved changes</source>
        <translation>Несохранённые изменения</translation>
    </message>
    <message>
        <source>Apply unsaved changes?</source>
        <translation>Применить несохранённые изменения?</translation>
    </message>
</context>
<context>
    <name>AudioProcessingTabArea</name>
    <message>
        <source>Removal of extraneous signal</source>
        <translation>Удаление постороннего сигнала</translation>
    </message>
</context>
<context>
    <name>AuditArea</name>
    <message>
        <source>Author name</source>
        <translation>Имя автора</translation>
    </message>
    <message>
        <source>Workstation ID</source>
        <translation>ID рабочего места</translation>
    </message>
    <message>
        <source>Tagged user</source>
        <translation>Затронутый пользователь</translation>
    </message>
    <message>
        <source>Action Types</source>
        <translation>Типы действий</translation>
    </message>
    <message>
        <source>Interval Start </source>
        <translation>Начало интервала </translation>
    </message>
    <message>
        <source>Interval End </source>
        <translation>Конец интервала </translation>
    </message>
</context>
<context>
    <name>AuditModel</name>
    <message>
        <source>Event Timestamp</source>
        <translation>Время события</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Пользователь</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Подробности</translation>
    </message>
    <message>
        <source>Signed in from the device: </source>
        <translation>Вход с устройства: </translation>
    </message>
    <message>
        <source>Attempting to log in from the device: </source>
        <translation>Попытка входа с устройства: </translation>
    </message>
    <message>
        <source>Logged out of the device: </source>
        <translation>Выход с устройства: </translation>
    </message>
    <message>
        <source>Attempting to log out of the device: </source>
        <translation>Попытка выхода с устройства: </translation>
    </message>
    <message>
        <source>Attempting to create a user</source>
        <translation>Попытка создать пользователя</translation>
    </message>
    <message>
        <source>User created: </source>
        <translation>Создан пользователь: </translation>
    </message>
    <message>
        <source>name: </source>
        <translation>имя: </translation>
    </message>
    <message>
        <source>role: </source>
        <translation>роль: </translation>
    </message>
    <message>
        <source>Deleting a user: </source>
        <translation>Удаление пользователя: </translation>
    </message>
    <message>
        <source>Attempting to delete a user: </source>
        <translation>Попытка удалить пользователя: </translation>
    </message>
    <message>
        <source>Trying to change role for user: </source>
        <translation>Попытка сменить роль пользователя: </translation>
    </message>
    <message>
        <source>User role changed for user: </source>
        <translation>Сменена роль пользователя: </translation>
    </message>
    <message>
        <source> roles: </source>
        <translation> роли: </translation>
    </message>
    <message>
        <source>Trying to change name for user: </source>
        <translation>Попытка сменить имя пользователя: </translation>
    </message>
    <message>
        <source>Username changed: </source>
        <translation>Сменено имя пользователя: </translation>
    </message>
    <message>
        <source>Password changed for user: </source>
        <translation>Сменён пароль пользователя: </translation>
    </message>
    <message>
        <source>Attempting to change password for user: </source>
        <translation>Попытка сменить пароль пользователя: </translation>
    </message>
    <message>
        <source>Password reset for user: </source>
        <translation>Сброшен пароль пользователя: </translation>
    </message>
    <message>
        <source>Attempting to reset password for user: </source>
        <translation>Попытка сбросить пароль пользователя: </translation>
    </message>
    <message>
        <source>Logging of events in the database from abonent %1 is %2</source>
        <translation>Запись событий абонента %1 в базу данных %2</translation>
    </message>
    <message>
        <source>enabled</source>
        <translation>включена</translation>
    </message>
    <message>
        <source>disabled</source>
        <translation>выключена</translation>
    </message>
    <message>
        <source>Attempting to login device with existing ID: %1</source>
        <translation>Попытка входа устройства с уже существующим ID: %1</translation>
    </message>
    <message>
        <source>Audit</source>
        <translation>Аудит</translation>
    </message>
    <message>
        <source>EVENTS</source>
        <translation>СОБЫТИЯ</translation>
    </message>
</context>
<context>
    <name>AutomationStateMachineModel</name>
    <message>
        <source>State</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Комментарий</translation>
    </message>
    <message>
        <source>Validation error</source>
        <translation>Ошибка проверки</translation>
    </message>
    <message>
        <source>Runtime error</source>
        <translation>Ошибка выполнения</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Количество</translation>
    </message>
    <message>
        <source>Ignoring Automation state machine with unrecognized ID</source>
        <translation>Автомат автоматизации с нераспознанным ID пропущен</translation>
    </message>
    <message>
        <source>Ignoring Automation state machine with unrecognized type: %1</source>
        <translation>Автомат автоматизации неизвестного типа пропущен: %1</translation>
    </message>
    <message>
        <source>Created state machine already exists, ignoring: %1</source>
        <translation>Созданный автомат уже существует, пропущен: %1</translation>
    </message>
    <message>
        <source>Automation state machine has no ID</source>
        <translation>У автомата автоматизации нет ID</translation>
    </message>
    <message>
        <source>Unknown Automation state machine changed, ignoring: %1</source>
        <translation>Изменён неизвестный автомат автоматизации, пропущен: %1</translation>
    </message>
    <message>
        <source>Unknown Automation state machine deleted, ignoring: %1</source>
        <translation>Удалён неизвестный автомат автоматизации, пропущен: %1</translation>
    </message>
    <message>
        <source>Internal model error: Automation state machine %1 index is greater than map count</source>
        <translation>Внутренняя ошибка модели: индекс автомата автоматизации %1 больше числа записей</translation>
    </message>
    <message>
        <source>Data inconsistency detected: %1. Data model reconstruction initiated.</source>
        <translation>Обнаружено рассогласование данных: %1. Начато перестроение модели данных.</translation>
    </message>
</context>
<context>
    <name>AutomationStateMachineObject</name>
    <message>
        <source>Active</source>
        <translation>Активен</translation>
    </message>
    <message>
        <source>Inactive</source>
        <translation>Неактивен</translation>
    </message>
</context>
<context>
    <name>AutomationTabArea</name>
    <message>
        <source>Device</source>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>GPIO</source>
        <translation>GPIO</translation>
    </message>
    <message>
        <source>State machines</source>
        <translation>Автоматы</translation>
    </message>
</context>
<context>
    <name>BaseMenu</name>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Tap</source>
        <translation>Подслушка</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>Роль</translation>
    </message>
    <message>
        <source>Speak mode</source>
        <translation>Режим речи</translation>
    </message>
    <message>
        <source>Control off</source>
        <translation>Управление выкл.</translation>
    </message>
    <message>
        <source>Control on</source>
        <translation>Управление вкл.</translation>
    </message>
    <message>
        <source>Disable manage panel</source>
        <translation>Отключить пульт управления</translation>
    </message>
    <message>
        <source>Enable manage panel</source>
        <translation>Включить пульт управления</translation>
    </message>
    <message>
        <source>Enable identification</source>
        <translation>Включить идентификацию</translation>
    </message>
    <message>
        <source>Off test modes</source>
        <translation>Выключить тестовые режимы</translation>
    </message>
    <message>
        <source>I/O Layout...</source>
        <translation>Раскладка входов/выходов...</translation>
    </message>
    <message>
        <source>Connect with</source>
        <translation>Соединить с</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Соединить</translation>
    </message>
    <message>
        <source>Unlink trunk abonent</source>
        <translation>Отвязать абонента транка</translation>
    </message>
    <message>
        <source>Select in the control cell</source>
        <translation>Выбрать в ячейке управления</translation>
    </message>
    <message>
        <source>Test mode</source>
        <translation>Тестовый режим</translation>
    </message>
    <message>
        <source>off</source>
        <translation>выкл.</translation>
    </message>
    <message>
        <source>listen</source>
        <translation>слушать</translation>
    </message>
    <message>
        <source>dialog</source>
        <translation>диалог</translation>
    </message>
    <message>
        <source>speak</source>
        <translation>говорить</translation>
    </message>
    <message>
        <source>Eavesdropping</source>
        <translation>Подслушивание</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выкл.</translation>
    </message>
    <message>
        <source>Listen</source>
        <translation>Слушать</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>Speak</source>
        <translation>Говорить</translation>
    </message>
    <message>
        <source>Tone#1</source>
        <translation>Тон №1</translation>
    </message>
    <message>
        <source>Tone#2</source>
        <translation>Тон №2</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Петля</translation>
    </message>
    <message>
        <source>Loop back</source>
        <translation>Обратная петля</translation>
    </message>
</context>
<context>
    <name>ChoiceFilterBox</name>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
</context>
<context>
    <name>CommutationTypeFilter</name>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
</context>
<context>
    <name>CompactMainArea</name>
    <message>
        <source>Device</source>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>Abonent</source>
        <translation>Абонент</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Tabs test</source>
        <translation>Проверка вкладок</translation>
    </message>
    <message>
        <source>I/O layout</source>
        <translation>Раскладка входов/выходов</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Оператор</translation>
    </message>
    <message>
        <source>Custom attributes</source>
        <translation>Пользовательские атрибуты</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Выйти</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>Соединения</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Устройства</translation>
    </message>
    <message>
        <source>Trunks</source>
        <translation>Транки</translation>
    </message>
    <message>
        <source>Automation</source>
        <translation>Автоматизация</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Статистика</translation>
    </message>
</context>
<context>
    <name>CompressedPcmAudioCodecProperties</name>
    <message>
        <source>Presets</source>
        <translation>Предустановки</translation>
    </message>
    <message>
        <source>PCM Codec Type</source>
        <translation>Тип кодека PCM</translation>
    </message>
    <message>
        <source>Noise gate threshold, db</source>
        <translation>Уровень шумового порога, дБ</translation>
    </message>
    <message>
        <source>Noise gate delay, ms</source>
        <translation>Задержка шумового порога, мс</translation>
    </message>
    <message>
        <source>Audio frame length, ms</source>
        <translation>Длина аудиокадра, мс</translation>
    </message>
    <message>
        <source>Max encoded buffer length, bytes</source>
        <translation>Макс. длина закодированного буфера, байт</translation>
    </message>
</context>
<context>
    <name>ConfirmDeviceDisableDialog</name>
    <message>
        <source>Disable device</source>
        <translation>Деактивация устройства</translation>
    </message>
    <message>
        <source>Please confirm disabling device ID: </source>
        <translation>Подтвердите деактивацию устройства с ID: </translation>
    </message>
</context>
<context>
    <name>ConfirmMultipleDeviceDisableDialog</name>
    <message>
        <source>Disable devices</source>
        <translation>Деактивация устройств</translation>
    </message>
    <message>
        <source>Please confirm disabling device IDs: %1</source>
        <translation>Подтвердите деактивацию устройств с ID: %1</translation>
    </message>
</context>
<context>
    <name>Connect with ...</name>
    <message>
        <source>abonents</source>
        <translation>абонентами</translation>
    </message>
</context>
<context>
    <name>ConnectionsSideArea</name>
    <message>
        <source>Abonents</source>
        <translation>Абоненты</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Группы</translation>
    </message>
    <message>
        <source>Autogroups</source>
        <translation>Автогруппы</translation>
    </message>
    <message>
        <source>Selector groups</source>
        <translation>Группы селектора</translation>
    </message>
    <message>
        <source>Selector devices</source>
        <translation>Устройства селектора</translation>
    </message>
    <message>
        <source>Free assignment</source>
        <translation>Свободное назначение</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Свойства</translation>
    </message>
</context>
<context>
    <name>ConnectionsSideTabsSettingsArea</name>
    <message>
        <source>Abonents</source>
        <translation>Абоненты</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Группы</translation>
    </message>
    <message>
        <source>Autogroups</source>
        <translation>Автогруппы</translation>
    </message>
    <message>
        <source>Selector groups</source>
        <translation>Группы селектора</translation>
    </message>
    <message>
        <source>Selector devices</source>
        <translation>Устройства селектора</translation>
    </message>
    <message>
        <source>Free assignment</source>
        <translation>Свободное назначение</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Свойства</translation>
    </message>
</context>
<context>
    <name>ConnectionsTabArea</name>
    <message>
        <source>Connect</source>
        <translation>Соединить</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Разъединить</translation>
    </message>
    <message>
        <source>Jump</source>
        <translation>Перейти</translation>
    </message>
    <message>
        <source>Follow</source>
        <translation>Следовать</translation>
    </message>
    <message>
        <source>Auto Follow</source>
        <translation>Автоследование</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Multiabonent</source>
        <translation>Мультиабонент</translation>
    </message>
</context>
<context>
    <name>ConnectionsTreePage</name>
    <message>
        <source>Collapse rows</source>
        <translation>Свернуть строки</translation>
    </message>
    <message>
        <source>Expand rows</source>
        <translation>Развернуть строки</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Фильтр</translation>
    </message>
    <message>
        <source>Clear filter</source>
        <translation>Очистить фильтр</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Settings menu</source>
        <translation>Меню настроек</translation>
    </message>
</context>
<context>
    <name>ControlArea</name>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Go to abonent</source>
        <translation>Перейти к абоненту</translation>
    </message>
    <message>
        <source>Assign...</source>
        <translation>Назначить...</translation>
    </message>
    <message>
        <source>Add cell</source>
        <translation>Добавить ячейку</translation>
    </message>
    <message>
        <source>Add cells...</source>
        <translation>Добавить ячейки...</translation>
    </message>
    <message>
        <source>Clear all</source>
        <translation>Очистить все</translation>
    </message>
    <message>
        <source>Delete all cells</source>
        <translation>Удалить все ячейки</translation>
    </message>
    <message>
        <source>Confirm replacement</source>
        <translation>Подтвердите замену</translation>
    </message>
    <message>
        <source>Selected cell is occupied. Would you like to replace abonent %1 with abonent %2?</source>
        <translation>Выбранная ячейка занята. Заменить абонента %1 абонентом %2?</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Заменить</translation>
    </message>
    <message>
        <source>Use free cell</source>
        <translation>Свободная ячейка</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Already assigned</source>
        <translation>Уже назначен</translation>
    </message>
    <message>
        <source>Assign anyway</source>
        <translation>Всё равно назначить</translation>
    </message>
    <message>
        <source>Reset previous</source>
        <translation>Сбросить прежнее</translation>
    </message>
    <message>
        <source>Cannot assign multi-channel device to control</source>
        <translation>Многоканальное устройство нельзя назначить в управление</translation>
    </message>
    <message>
        <source>Selected control cell is occupied. Please, select an unoccupied cell.</source>
        <translation>Выбранная ячейка управления занята. Выберите свободную ячейку.</translation>
    </message>
    <message>
        <source>The test mode is enabled for the abonent. Reset this mode?</source>
        <translation>Для абонента включён тестовый режим. Сбросить этот режим?</translation>
    </message>
    <message>
        <source>Test modes are enabled for selected abonents. Reset this modes?</source>
        <translation>Для выбранных абонентов включены тестовые режимы. Сбросить эти режимы?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Clear all cells</source>
        <translation>Очистить все ячейки</translation>
    </message>
    <message>
        <source>Please confirm clearing all cells. All test modes will be reset.</source>
        <translation>Подтвердите очистку всех ячеек. Все тестовые режимы будут сброшены.</translation>
    </message>
    <message>
        <source>Please confirm deleting all cells. All test modes will be reset.</source>
        <translation>Подтвердите удаление всех ячеек. Все тестовые режимы будут сброшены.</translation>
    </message>
    <message>
        <source>Add cells</source>
        <translation>Добавить ячейки</translation>
    </message>
    <message>
        <source>No. of cells</source>
        <translation>Число ячеек</translation>
    </message>
</context>
<context>
    <name>ControlMenu</name>
    <message>
        <source> AB</source>
        <translation> АБ</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Петля</translation>
    </message>
    <message>
        <source>Loop back</source>
        <translation>Обратная петля</translation>
    </message>
    <message>
        <source>Tone#1</source>
        <translation>Тон №1</translation>
    </message>
    <message>
        <source>Tone#2</source>
        <translation>Тон №2</translation>
    </message>
    <message>
        <source>Tone#1 SRV</source>
        <translation>Тон №1 СРВ</translation>
    </message>
    <message>
        <source>Tone#2 SRV</source>
        <translation>Тон №2 СРВ</translation>
    </message>
    <message>
        <source>Listen AB</source>
        <translation>Слушать АБ</translation>
    </message>
    <message>
        <source>Listen SRV</source>
        <translation>Слушать СРВ</translation>
    </message>
    <message>
        <source>Listen</source>
        <translation>Слушать</translation>
    </message>
    <message>
        <source>Speak</source>
        <translation>Говорить</translation>
    </message>
    <message>
        <source>Speak SRV</source>
        <translation>Говорить СРВ</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>Dialog SRV</source>
        <translation>Диалог СРВ</translation>
    </message>
</context>
<context>
    <name>CsvFileDialog</name>
    <message>
        <source>Export displayed devices to CSV file</source>
        <translation>Экспорт отображаемых устройств в файл CSV</translation>
    </message>
    <message>
        <source>Export all devices to CSV file</source>
        <translation>Экспорт всех устройств в файл CSV</translation>
    </message>
    <message>
        <source>Comma separated values file (*.csv)</source>
        <translation>Файл значений, разделённых запятыми (*.csv)</translation>
    </message>
</context>
<context>
    <name>CustomAttributesArea</name>
    <message>
        <source>Custom attributes</source>
        <translation>Пользовательские атрибуты</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Create attribute</source>
        <translation>Создать атрибут</translation>
    </message>
    <message>
        <source>Edit attribute</source>
        <translation>Изменить атрибут</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Attribute should have ID</source>
        <translation>У атрибута должен быть ID</translation>
    </message>
    <message>
        <source>Attribute with this ID already exists</source>
        <translation>Атрибут с таким ID уже существует</translation>
    </message>
    <message>
        <source>Title (Russian)</source>
        <translation>Название (русское)</translation>
    </message>
    <message>
        <source>Title (English)</source>
        <translation>Название (английское)</translation>
    </message>
    <message>
        <source>Attribute should have at least one title</source>
        <translation>У атрибута должно быть хотя бы одно название</translation>
    </message>
    <message>
        <source>Enable filter</source>
        <translation>Включить фильтр</translation>
    </message>
    <message>
        <source>Enable for abonents</source>
        <translation>Для абонентов</translation>
    </message>
    <message>
        <source>Enable for devices</source>
        <translation>Для устройств</translation>
    </message>
    <message>
        <source>Enable for groups</source>
        <translation>Для групп</translation>
    </message>
    <message>
        <source>Attribute should be enabled for at least one data type</source>
        <translation>Атрибут должен быть включён хотя бы для одного типа данных</translation>
    </message>
    <message>
        <source>Remove attribute</source>
        <translation>Удаление атрибута</translation>
    </message>
    <message>
        <source>Please confirm removing attribute %1.
All the associated data will be erased.</source>
        <translation>Подтвердите удаление атрибута %1.
Все связанные данные будут стёрты.</translation>
    </message>
</context>
<context>
    <name>CustomFilterControl</name>
    <message>
        <source>&lt;blank&gt;</source>
        <translation>&lt;пусто&gt;</translation>
    </message>
</context>
<context>
    <name>DateTimePicker</name>
    <message>
        <source>January</source>
        <translation>Январь</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Февраль</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Март</translation>
    </message>
    <message>
        <source>April</source>
        <translation>Апрель</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Май</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Июнь</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Июль</translation>
    </message>
    <message>
        <source>August</source>
        <translation>Август</translation>
    </message>
    <message>
        <source>September</source>
        <translation>Сентябрь</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Октябрь</translation>
    </message>
    <message>
        <source>November</source>
        <translation>Ноябрь</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Декабрь</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
</context>
<context>
    <name>DateTimePickerPopup</name>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>DateTimeValidateField</name>
    <message>
        <source>YYYY-MM-DD HH:MM:SS</source>
        <translation>ГГГГ-ММ-ДД ЧЧ:ММ:СС</translation>
    </message>
</context>
<context>
    <name>DeviceActionDialogs</name>
    <message>
        <source>Create device</source>
        <translation>Создание устройства</translation>
    </message>
    <message>
        <source>Replace device</source>
        <translation>Замена устройства</translation>
    </message>
    <message>
        <source>Disable devices</source>
        <translation>Деактивация устройств</translation>
    </message>
    <message>
        <source>Please confirm disabling device(s) ID: </source>
        <translation>Подтвердите деактивацию устройств с ID: </translation>
    </message>
    <message>
        <source>Delete device</source>
        <translation>Удаление устройства</translation>
    </message>
    <message>
        <source>Please confirm deleting device ID: %1</source>
        <translation>Подтвердите удаление устройства с ID: %1</translation>
    </message>
    <message>
        <source>Delete devices</source>
        <translation>Удаление устройств</translation>
    </message>
    <message>
        <source>Please confirm deleting device IDs: %1</source>
        <translation>Подтвердите удаление устройств с ID: %1</translation>
    </message>
    <message>
        <source>Flash device</source>
        <translation>Прошивка устройства</translation>
    </message>
    <message>
        <source>Please confirm flashing device ID: %1</source>
        <translation>Подтвердите прошивку устройства с ID: %1</translation>
    </message>
</context>
<context>
    <name>DeviceAndAbonentPropertiesArea</name>
    <message>
        <source>Device properties</source>
        <translation>Свойства устройства</translation>
    </message>
    <message>
        <source>Abonent properties</source>
        <translation>Свойства абонента</translation>
    </message>
    <message>
        <source>Volume levels</source>
        <translation>Уровни громкости</translation>
    </message>
    <message>
        <source>Sound processing</source>
        <translation>Обработка звука</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Аудио</translation>
    </message>
    <message>
        <source>VOX</source>
        <translation>VOX</translation>
    </message>
    <message>
        <source>Channels&apos; properties</source>
        <translation>Свойства каналов</translation>
    </message>
</context>
<context>
    <name>DeviceAndMultipleAbonentsArea</name>
    <message>
        <source>Abonents</source>
        <translation>Абоненты</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Активировать</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Деактивировать</translation>
    </message>
    <message>
        <source>Unregister</source>
        <translation>Снять регистрацию</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Create abonent</source>
        <translation>Создать абонента</translation>
    </message>
</context>
<context>
    <name>DeviceAudioLayoutArea</name>
    <message>
        <source>The unapplied I/O layout edits of device %1 were dropped: its channels or abonents changed.</source>
        <translation>Неприменённые правки раскладки входов/выходов устройства %1 отброшены: изменились его каналы или абоненты.</translation>
    </message>
    <message>
        <source>Channel: </source>
        <translation>Канал: </translation>
    </message>
    <message>
        <source>Mode: </source>
        <translation>Режим: </translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>I/O count: </source>
        <translation>Число входов/выходов: </translation>
    </message>
    <message>
        <source>Cannot remove abonent which has intercom connections</source>
        <translation>Нельзя удалить абонента, у которого есть соединения</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Канал</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Has connections</source>
        <translation>Есть соединения</translation>
    </message>
    <message>
        <source>In</source>
        <translation>Вх</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Вых</translation>
    </message>
</context>
<context>
    <name>DeviceCreateArea</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>No. of audio
io ports</source>
        <translation>Число аудио-
портов</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>DeviceEnableDisableButton</name>
    <message>
        <source>Disable</source>
        <translation>Деактивировать</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Активировать</translation>
    </message>
</context>
<context>
    <name>DeviceMetricsArea</name>
    <message>
        <source>Client</source>
        <translation>Клиент</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Сервер</translation>
    </message>
    <message>
        <source>Statistics for the period</source>
        <translation>Статистика за период</translation>
    </message>
    <message>
        <source>Counters for the period</source>
        <translation>Счётчики за период</translation>
    </message>
    <message>
        <source>Counters for the lifecycle</source>
        <translation>Счётчики за всё время</translation>
    </message>
    <message>
        <source>Warning: time desynchronization</source>
        <translation>Внимание: рассинхронизация времени</translation>
    </message>
    <message>
        <source>Device not connected</source>
        <translation>Устройство не подключено</translation>
    </message>
</context>
<context>
    <name>DeviceObject</name>
    <message>
        <source>Invalid device id</source>
        <translation>Некорректный ID устройства</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Не подключен</translation>
    </message>
    <message>
        <source>Lack of a second server with configured redundancy</source>
        <translation>Нет второго сервера с настроенным резервированием</translation>
    </message>
    <message>
        <source>No connection on the second network</source>
        <translation>Нет подключения по второй сети</translation>
    </message>
    <message>
        <source>Abonent </source>
        <translation>Абонент </translation>
    </message>
    <message>
        <source>Sip registration error</source>
        <translation>Ошибка регистрации SIP</translation>
    </message>
    <message>
        <source>d.</source>
        <translation>д.</translation>
    </message>
    <message>
        <source>h.</source>
        <translation>ч.</translation>
    </message>
    <message>
        <source>min.</source>
        <translation>мин.</translation>
    </message>
    <message>
        <source>sec.</source>
        <translation>с.</translation>
    </message>
</context>
<context>
    <name>DevicePropertiesComponents</name>
    <message>
        <source>Device ID</source>
        <translation>ID устройства</translation>
    </message>
    <message>
        <source>Device type</source>
        <translation>Тип устройства</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Комментарий</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Активирован</translation>
    </message>
    <message>
        <source>Connection state</source>
        <translation>Состояние подключения</translation>
    </message>
    <message>
        <source>Error message</source>
        <translation>Сообщение об ошибке</translation>
    </message>
    <message>
        <source> on Server </source>
        <translation> на сервере </translation>
    </message>
    <message>
        <source>Log GPIO changes</source>
        <translation>Записывать изменения GPIO</translation>
    </message>
    <message>
        <source>Custom attributes</source>
        <translation>Пользовательские атрибуты</translation>
    </message>
    <message>
        <source>Additional info</source>
        <translation>Дополнительно</translation>
    </message>
    <message>
        <source>IP-address (Net 1)</source>
        <translation>IP-адрес (сеть 1)</translation>
    </message>
    <message>
        <source>IP-address (Net 2)</source>
        <translation>IP-адрес (сеть 2)</translation>
    </message>
    <message>
        <source>Server RTP port</source>
        <translation>RTP-порт сервера</translation>
    </message>
    <message>
        <source>MAC-address (Net 1)</source>
        <translation>MAC-адрес (сеть 1)</translation>
    </message>
    <message>
        <source>MAC-address (Net 2)</source>
        <translation>MAC-адрес (сеть 2)</translation>
    </message>
    <message>
        <source>Build version</source>
        <translation>Версия сборки</translation>
    </message>
    <message>
        <source>Build date</source>
        <translation>Дата сборки</translation>
    </message>
    <message>
        <source>Hardware firmware</source>
        <translation>Прошивка оборудования</translation>
    </message>
    <message>
        <source>Front panel firmware</source>
        <translation>Прошивка передней панели</translation>
    </message>
    <message>
        <source>Base board revision</source>
        <translation>Ревизия основной платы</translation>
    </message>
    <message>
        <source>Connected at</source>
        <translation>Время подключения</translation>
    </message>
    <message>
        <source>Disconnected at</source>
        <translation>Время отключения</translation>
    </message>
    <message>
        <source>Uptime</source>
        <translation>Время работы</translation>
    </message>
    <message>
        <source>Use channel-wise settings</source>
        <translation>Настройки по каналам</translation>
    </message>
    <message>
        <source>Activation threshold, dB</source>
        <translation>Порог срабатывания, дБ</translation>
    </message>
    <message>
        <source>Silence threshold, dB</source>
        <translation>Порог тишины, дБ</translation>
    </message>
    <message>
        <source>Silence detection timer, ms</source>
        <translation>Таймер обнаружения тишины, мс</translation>
    </message>
    <message>
        <source>Encoding</source>
        <translation>Кодирование</translation>
    </message>
    <message>
        <source>Streaming protocol</source>
        <translation>Протокол вещания</translation>
    </message>
    <message>
        <source>Custom buffer</source>
        <translation>Свой буфер</translation>
    </message>
    <message>
        <source>Average buffer, ms</source>
        <translation>Средний буфер, мс</translation>
    </message>
    <message>
        <source>Maximum buffer, ms</source>
        <translation>Максимальный буфер, мс</translation>
    </message>
    <message>
        <source>Audio frame length, ms</source>
        <translation>Длина аудиокадра, мс</translation>
    </message>
    <message>
        <source>Additional Parameters</source>
        <translation>Дополнительные параметры</translation>
    </message>
    <message>
        <source>Synchronization</source>
        <translation>Синхронизация</translation>
    </message>
</context>
<context>
    <name>DevicePropertiesPage</name>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Reset all abonents&apos; titles</source>
        <translation>Сбросить названия всех абонентов</translation>
    </message>
    <message>
        <source>Mass rename abonents&apos; titles</source>
        <translation>Переименовать абонентов</translation>
    </message>
    <message>
        <source>Please confirm resetting all device ID %1 abonents&apos; titles to default</source>
        <translation>Подтвердите сброс названий всех абонентов устройства с ID %1 к исходным</translation>
    </message>
</context>
<context>
    <name>DeviceReplaceArea</name>
    <message>
        <source>Device</source>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>Device type</source>
        <translation>Тип устройства</translation>
    </message>
    <message>
        <source>Substitute</source>
        <translation>Замена</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Заменить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>DeviceSpecificProperties</name>
    <message>
        <source>Screensaver</source>
        <translation>Заставка</translation>
    </message>
    <message>
        <source>Screensaver activation time, s</source>
        <translation>Время включения заставки, с</translation>
    </message>
    <message>
        <source>Screensaver text</source>
        <translation>Текст заставки</translation>
    </message>
    <message>
        <source>Forced screensaver</source>
        <translation>Принудительная заставка</translation>
    </message>
    <message>
        <source>VOX indication delay, s</source>
        <translation>Задержка индикации VOX, с</translation>
    </message>
    <message>
        <source>Dialog indication delay, s</source>
        <translation>Задержка индикации диалога, с</translation>
    </message>
    <message>
        <source>Automatic microphone mute </source>
        <translation>Автоматическое заглушение микрофона </translation>
    </message>
    <message>
        <source>Microphone mute timeout, min</source>
        <translation>Тайм-аут заглушения микрофона, мин</translation>
    </message>
    <message>
        <source>Missed call indication</source>
        <translation>Индикация пропущенного вызова</translation>
    </message>
    <message>
        <source>PTT mode activation time, ms</source>
        <translation>Время включения режима PTT, мс</translation>
    </message>
    <message>
        <source>Program mode</source>
        <translation>Режим программы</translation>
    </message>
    <message>
        <source>Program mode amplifier, dB</source>
        <translation>Усиление режима программы, дБ</translation>
    </message>
    <message>
        <source>Board info</source>
        <translation>Сведения о плате</translation>
    </message>
    <message>
        <source>Trunk Role</source>
        <translation>Роль транка</translation>
    </message>
    <message>
        <source>Trunk Operation Mode</source>
        <translation>Режим работы транка</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Channel speaker gain control</source>
        <translation>Регулировка громкости канала</translation>
    </message>
    <message>
        <source>Channel microphone gain control</source>
        <translation>Регулировка микрофона канала</translation>
    </message>
    <message>
        <source>Allow to off partner</source>
        <translation>Разрешить выключать партнёра</translation>
    </message>
    <message>
        <source>Free channel inactivity time, s</source>
        <translation>Время бездействия свободного канала, с</translation>
    </message>
    <message>
        <source>General microphone gain control</source>
        <translation>Общая регулировка микрофона</translation>
    </message>
    <message>
        <source>Use headset</source>
        <translation>Использовать гарнитуру</translation>
    </message>
    <message>
        <source>Allow headset switch</source>
        <translation>Разрешить переключение гарнитуры</translation>
    </message>
    <message>
        <source>Headset switch time, ms</source>
        <translation>Время переключения гарнитуры, мс</translation>
    </message>
    <message>
        <source>Missed call indication time, s</source>
        <translation>Время индикации пропущенного вызова, с</translation>
    </message>
    <message>
        <source>Menu display time, s</source>
        <translation>Время показа меню, с</translation>
    </message>
    <message>
        <source>Page mode</source>
        <translation>Режим страниц</translation>
    </message>
    <message>
        <source>Isolated page mode</source>
        <translation>Режим изолированной страницы</translation>
    </message>
    <message>
        <source>Isolated channel mode</source>
        <translation>Режим изолированного канала</translation>
    </message>
    <message>
        <source>Muting on the device</source>
        <translation>Заглушение на устройстве</translation>
    </message>
    <message>
        <source>Muting in the channel</source>
        <translation>Заглушение в канале</translation>
    </message>
    <message>
        <source>Allow to clean free channel</source>
        <translation>Разрешить очищать свободный канал</translation>
    </message>
    <message>
        <source>Allow to reassign connections</source>
        <translation>Разрешить переназначать соединения</translation>
    </message>
    <message>
        <source>Allow to mute microphone</source>
        <translation>Разрешить заглушать микрофон</translation>
    </message>
    <message>
        <source>Allow to mute speaker</source>
        <translation>Разрешить заглушать динамик</translation>
    </message>
    <message>
        <source>Log volume/sensitivity changes</source>
        <translation>Записывать изменения громкости/чувствительности</translation>
    </message>
    <message>
        <source>Headset speaker volume, dB</source>
        <translation>Громкость наушников гарнитуры, дБ</translation>
    </message>
    <message>
        <source>Headset microphone sensitivity, dB</source>
        <translation>Чувствительность микрофона гарнитуры, дБ</translation>
    </message>
    <message>
        <source>Device speaker volume, dB</source>
        <translation>Громкость динамика устройства, дБ</translation>
    </message>
    <message>
        <source>Device microphone sensitivity, dB</source>
        <translation>Чувствительность микрофона устройства, дБ</translation>
    </message>
    <message>
        <source>Microphone and speaker gain ranges, db</source>
        <translation>Диапазоны усиления микрофона и динамика, дБ</translation>
    </message>
    <message>
        <source>Device microphone</source>
        <translation>Микрофон устройства</translation>
    </message>
    <message>
        <source>Headset microphone</source>
        <translation>Микрофон гарнитуры</translation>
    </message>
    <message>
        <source>Channel microphone</source>
        <translation>Микрофон канала</translation>
    </message>
    <message>
        <source>Device speaker</source>
        <translation>Динамик устройства</translation>
    </message>
    <message>
        <source>Headset speaker</source>
        <translation>Наушники гарнитуры</translation>
    </message>
    <message>
        <source>Channel speaker</source>
        <translation>Динамик канала</translation>
    </message>
    <message>
        <source>Device menu</source>
        <translation>Меню устройства</translation>
    </message>
    <message>
        <source>Reset settings</source>
        <translation>Сброс настроек</translation>
    </message>
    <message>
        <source>Reset states</source>
        <translation>Сброс состояний</translation>
    </message>
    <message>
        <source>Reset transmission</source>
        <translation>Сброс передачи</translation>
    </message>
    <message>
        <source>Reset administrator</source>
        <translation>Сброс администратора</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Система</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>Соединения</translation>
    </message>
    <message>
        <source>Matrix ID</source>
        <translation>ID матрицы</translation>
    </message>
    <message>
        <source>Allow tap</source>
        <translation>Разрешить подслушку</translation>
    </message>
    <message>
        <source>Tap control mode</source>
        <translation>Режим управления подслушкой</translation>
    </message>
</context>
<context>
    <name>DevicesArea</name>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Деактивировать</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Активировать</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Перезапустить</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Заменить</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>Прошить</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Фильтр</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Clear filter</source>
        <translation>Очистить фильтр</translation>
    </message>
    <message>
        <source>Settings menu</source>
        <translation>Меню настроек</translation>
    </message>
    <message>
        <source>Go to trunk config</source>
        <translation>К настройкам транка</translation>
    </message>
</context>
<context>
    <name>DevicesTabArea</name>
    <message>
        <source>Devices</source>
        <translation>Устройства</translation>
    </message>
    <message>
        <source>Services</source>
        <translation>Службы</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Свойства</translation>
    </message>
    <message>
        <source>I/O Layout</source>
        <translation>Раскладка входов/выходов</translation>
    </message>
    <message>
        <source>Metrics</source>
        <translation>Метрики</translation>
    </message>
    <message>
        <source>Diagnostic</source>
        <translation>Диагностика</translation>
    </message>
    <message>
        <source>Sinus detector</source>
        <translation>Детектор синуса</translation>
    </message>
</context>
<context>
    <name>DynamicPartnersArea</name>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Add selected</source>
        <translation>Добавить выбранные</translation>
    </message>
    <message>
        <source>Remove selected</source>
        <translation>Удалить выбранные</translation>
    </message>
</context>
<context>
    <name>EventLogQuery</name>
    <message>
        <source>The filter name &quot;%1&quot; cannot be sent as a request header</source>
        <translation>Имя фильтра &quot;%1&quot; нельзя отправить как заголовок запроса</translation>
    </message>
    <message>
        <source>The filter %1 holds a line break or another control character and was not sent</source>
        <translation>Фильтр %1 содержит перевод строки или другой управляющий символ и не отправлен</translation>
    </message>
    <message>
        <source>No log table takes the answer of %1</source>
        <translation>Ни одна таблица журнала не принимает ответ %1</translation>
    </message>
    <message>
        <source>Only the system log takes added rows from %1</source>
        <translation>Добавленные строки от %1 принимает только системный журнал</translation>
    </message>
    <message>
        <source>The event-log query address is not valid: %1</source>
        <translation>Некорректный адрес запросов журнала событий: %1</translation>
    </message>
    <message>
        <source>The answer of %1 is larger than %2 and was refused</source>
        <translation>Ответ %1 больше %2 и отклонён</translation>
    </message>
    <message>
        <source>Error: connect ECONNREFUSED: </source>
        <translation>Ошибка: подключение отклонено (ECONNREFUSED): </translation>
    </message>
    <message>
        <source>Last operation to db server </source>
        <translation>Последняя операция с сервером БД </translation>
    </message>
    <message>
        <source> failed: </source>
        <translation> не удалась: </translation>
    </message>
    <message>
        <source>The answer of %1 could not be read as a log list; the rows were kept</source>
        <translation>Ответ %1 не удалось прочитать как список журнала; строки сохранены</translation>
    </message>
</context>
<context>
    <name>Export</name>
    <message>
        <source>Nothing to export</source>
        <translation>Нечего экспортировать</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Устройства</translation>
    </message>
    <message>
        <source>Abonents</source>
        <translation>Абоненты</translation>
    </message>
    <message>
        <source>Slots</source>
        <translation>Слоты</translation>
    </message>
    <message>
        <source>Abonents and slots</source>
        <translation>Абоненты и слоты</translation>
    </message>
    <message>
        <source>The sheet &quot;%1&quot; needs more rows than an XLSX sheet holds (%2); nothing was written</source>
        <translation>Листу &quot;%1&quot; нужно больше строк, чем вмещает лист XLSX (%2); ничего не записано</translation>
    </message>
    <message>
        <source>No file name given for the export</source>
        <translation>Не задано имя файла для экспорта</translation>
    </message>
    <message>
        <source>Cannot export to %1: not a regular file</source>
        <translation>Нельзя экспортировать в %1: это не обычный файл</translation>
    </message>
    <message>
        <source>Cannot export to %1: the folder does not exist</source>
        <translation>Нельзя экспортировать в %1: папка не существует</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Не удалось записать %1: %2</translation>
    </message>
    <message>
        <source>Total records: </source>
        <translation>Всего записей: </translation>
    </message>
    <message>
        <source>cannot create the workbook</source>
        <translation>не удалось создать книгу</translation>
    </message>
    <message>
        <source>the workbook could not be written</source>
        <translation>не удалось записать книгу</translation>
    </message>
    <message>
        <source>Cannot write the CSV file: %1</source>
        <translation>Не удалось записать файл CSV: %1</translation>
    </message>
</context>
<context>
    <name>ExportFileDialog</name>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Вверх</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Имя файла</translation>
    </message>
</context>
<context>
    <name>FullscreenButton</name>
    <message>
        <source>Fullscreen exit</source>
        <translation>Выйти из полноэкранного режима</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Полноэкранный режим</translation>
    </message>
</context>
<context>
    <name>GPIOModel</name>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>GPI</source>
        <translation>GPI</translation>
    </message>
    <message>
        <source>GPO</source>
        <translation>GPO</translation>
    </message>
</context>
<context>
    <name>GeneralSettingsArea</name>
    <message>
        <source>Light</source>
        <translation>Светлая</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Тёмная</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Система</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation>Восстановить исходные</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Тема</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>Graphics API</source>
        <translation>Графический API</translation>
    </message>
    <message>
        <source>Change password</source>
        <translation>Сменить пароль</translation>
    </message>
    <message>
        <source>Save bottom tab state</source>
        <translation>Запоминать нижние вкладки</translation>
    </message>
    <message>
        <source>Compact mode (for developers)</source>
        <translation>Компактный режим (для разработчиков)</translation>
    </message>
    <message>
        <source>Auto apply changes</source>
        <translation>Применять изменения сразу</translation>
    </message>
    <message>
        <source>Confirm connect</source>
        <translation>Подтверждать соединение</translation>
    </message>
    <message>
        <source>Confirm disconnect</source>
        <translation>Подтверждать разъединение</translation>
    </message>
    <message>
        <source>Show toolbar in Connections tab</source>
        <translation>Панель инструментов во вкладке «Соединения»</translation>
    </message>
    <message>
        <source>Show device name</source>
        <translation>Показывать название устройства</translation>
    </message>
    <message>
        <source>Show abonent name</source>
        <translation>Показывать название абонента</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Сведения</translation>
    </message>
    <message>
        <source>Build release</source>
        <translation>Выпуск сборки</translation>
    </message>
    <message>
        <source>Build date</source>
        <translation>Дата сборки</translation>
    </message>
    <message>
        <source>Build full info</source>
        <translation>Полные сведения о сборке</translation>
    </message>
    <message>
        <source>Third-party licenses</source>
        <translation>Сторонние лицензии</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Журналы</translation>
    </message>
    <message>
        <source>Application data folder</source>
        <translation>Папка данных программы</translation>
    </message>
    <message>
        <source>Application audio settings</source>
        <translation>Настройки звука программы</translation>
    </message>
    <message>
        <source>Input device</source>
        <translation>Устройство ввода</translation>
    </message>
    <message>
        <source>Input queue size, ms</source>
        <translation>Размер очереди ввода, мс</translation>
    </message>
    <message>
        <source>Output device</source>
        <translation>Устройство вывода</translation>
    </message>
    <message>
        <source>Output queue size, ms</source>
        <translation>Размер очереди вывода, мс</translation>
    </message>
    <message>
        <source>Operator interface</source>
        <translation>Интерфейс оператора</translation>
    </message>
    <message>
        <source>Operator buttons text size</source>
        <translation>Размер текста кнопок оператора</translation>
    </message>
    <message>
        <source>Operator groups text size</source>
        <translation>Размер текста групп оператора</translation>
    </message>
    <message>
        <source>Force full screen mode</source>
        <translation>Всегда полноэкранный режим</translation>
    </message>
    <message>
        <source>Force opening of the control area</source>
        <translation>Всегда открывать область управления</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>Управление</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>Cell width</source>
        <translation>Ширина ячейки</translation>
    </message>
    <message>
        <source>Cell height</source>
        <translation>Высота ячейки</translation>
    </message>
    <message>
        <source>Lazy loading (for developers)</source>
        <translation>Отложенная загрузка (для разработчиков)</translation>
    </message>
    <message>
        <source>Restart for changes to take effect</source>
        <translation>Изменения вступят в силу после перезапуска</translation>
    </message>
    <message>
        <source>Top-level tabs</source>
        <translation>Вкладки верхнего уровня</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>Соединения</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Устройства</translation>
    </message>
    <message>
        <source>Trunks</source>
        <translation>Транки</translation>
    </message>
    <message>
        <source>Automation</source>
        <translation>Автоматизация</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>Журналирование</translation>
    </message>
    <message>
        <source>Audio processing</source>
        <translation>Обработка звука</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Оператор</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Серверы</translation>
    </message>
    <message>
        <source>Settings tabs</source>
        <translation>Вкладки настроек</translation>
    </message>
    <message>
        <source>Administration</source>
        <translation>Администрирование</translation>
    </message>
    <message>
        <source>Connection profiles</source>
        <translation>Профили подключения</translation>
    </message>
    <message>
        <source>Mail servers</source>
        <translation>Почтовые серверы</translation>
    </message>
    <message>
        <source>Custom attributes</source>
        <translation>Пользовательские атрибуты</translation>
    </message>
    <message>
        <source>Connections left tabs</source>
        <translation>Левые вкладки соединений</translation>
    </message>
    <message>
        <source>Connections right tabs</source>
        <translation>Правые вкладки соединений</translation>
    </message>
    <message>
        <source>Device tabs</source>
        <translation>Вкладки устройств</translation>
    </message>
    <message>
        <source>Services</source>
        <translation>Службы</translation>
    </message>
    <message>
        <source>Please, restart the application to apply settings</source>
        <translation>Перезапустите программу, чтобы применить настройки</translation>
    </message>
    <message>
        <source>Reset to defaults</source>
        <translation>Сброс к исходным</translation>
    </message>
    <message>
        <source>Please confirm restoring default settings</source>
        <translation>Подтвердите восстановление исходных настроек</translation>
    </message>
    <message>
        <source>License: </source>
        <translation>Лицензия: </translation>
    </message>
    <message>
        <source> &lt;hide&gt;</source>
        <translation> &lt;скрыть&gt;</translation>
    </message>
    <message>
        <source> &lt;show&gt;</source>
        <translation> &lt;показать&gt;</translation>
    </message>
    <message>
        <source>Download source</source>
        <translation>Загрузить исходный код</translation>
    </message>
    <message>
        <source>Complex parameters</source>
        <translation>Сложные параметры</translation>
    </message>
    <message>
        <source>Show audio indicator tick marks</source>
        <translation>Показывать деления индикаторов звука</translation>
    </message>
</context>
<context>
    <name>GpioComboBox</name>
    <message>
        <source>User value</source>
        <translation>Своё значение</translation>
    </message>
</context>
<context>
    <name>GuiController</name>
    <message>
        <source>%1 returned status code %2</source>
        <translation>%1: сервер вернул код состояния %2</translation>
    </message>
    <message>
        <source>No answer from the server</source>
        <translation>Нет ответа от сервера</translation>
    </message>
</context>
<context>
    <name>IcomAbonentEntry</name>
    <message>
        <source>Trunk %1</source>
        <translation>Транк %1</translation>
    </message>
</context>
<context>
    <name>IcomConnectionAndMultiIcomAbonentPropertiesArea</name>
    <message>
        <source>Connection properties</source>
        <translation>Свойства соединения</translation>
    </message>
    <message>
        <source>Phone book</source>
        <translation>Телефонная книга</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>Channels&apos; properties</source>
        <translation>Свойства каналов</translation>
    </message>
</context>
<context>
    <name>IdTextField</name>
    <message>
        <source>An ID cannot be &quot;.&quot; or &quot;..&quot;</source>
        <translation>ID не может быть &quot;.&quot; или &quot;..&quot;</translation>
    </message>
</context>
<context>
    <name>InfoDialog</name>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
</context>
<context>
    <name>InterchannelEchoCancellerConfigModel</name>
    <message>
        <source>Useful sig. Abonent</source>
        <translation>Абонент полезного сигнала</translation>
    </message>
    <message>
        <source>Abonent ID</source>
        <translation>ID абонента</translation>
    </message>
    <message>
        <source>In/Out</source>
        <translation>Вход/выход</translation>
    </message>
    <message>
        <source>Reference sig. Abonent</source>
        <translation>Абонент опорного сигнала</translation>
    </message>
    <message>
        <source>Ref abonent ID</source>
        <translation>ID опорного абонента</translation>
    </message>
    <message>
        <source>Delay, ms</source>
        <translation>Задержка, мс</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Активирован</translation>
    </message>
    <message>
        <source>In</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Выход</translation>
    </message>
</context>
<context>
    <name>InterchannelEchoCancellerPropertiesArea</name>
    <message>
        <source>Useful sig. Abonent</source>
        <translation>Полезный сиг. Абонент</translation>
    </message>
    <message>
        <source>Abonent ID</source>
        <translation>ID абонента</translation>
    </message>
    <message>
        <source>In/Out</source>
        <translation>Вход/Выход</translation>
    </message>
    <message>
        <source>In</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Reference sig. Abonent</source>
        <translation>Вычитаемый сиг. Абонент</translation>
    </message>
    <message>
        <source>Ref abonent ID</source>
        <translation>ID абонента</translation>
    </message>
    <message>
        <source>Delay, ms</source>
        <translation>Задержка сигнала, мс</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Активирован</translation>
    </message>
</context>
<context>
    <name>InterchannelEchoCancellerTabArea</name>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Активировать</translation>
    </message>
    <message>
        <source>Deactivate</source>
        <translation>Деактивировать</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Свойства</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Remove echo canceller item</source>
        <translation>Удаление элемента эхоподавителя</translation>
    </message>
    <message>
        <source>Please confirm removing echo canceller item</source>
        <translation>Подтвердите удаление эхоподавителя</translation>
    </message>
</context>
<context>
    <name>IntercomAbonentPropertiesArea</name>
    <message>
        <source>Abonent ID</source>
        <translation>ID абонента</translation>
    </message>
    <message>
        <source>Device type</source>
        <translation>Тип устройства</translation>
    </message>
    <message>
        <source>Abonent type</source>
        <translation>Тип абонента</translation>
    </message>
    <message>
        <source>Channel name</source>
        <translation>Название канала</translation>
    </message>
    <message>
        <source>Channel state</source>
        <translation>Состояние канала</translation>
    </message>
    <message>
        <source>In level in connection</source>
        <translation>Уровень входа в соединении</translation>
    </message>
    <message>
        <source>Out level in connection</source>
        <translation>Уровень выхода в соединении</translation>
    </message>
    <message>
        <source>Operation mode</source>
        <translation>Режим работы</translation>
    </message>
    <message>
        <source>VOX indication in Dialog</source>
        <translation>Индикация VOX в диалоге</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>Роль</translation>
    </message>
    <message>
        <source>Tap source</source>
        <translation>Источник подслушки</translation>
    </message>
    <message>
        <source>Vox mode</source>
        <translation>Режим VOX</translation>
    </message>
    <message>
        <source>Speak mode</source>
        <translation>Режим речи</translation>
    </message>
    <message>
        <source>Switch state</source>
        <translation>Состояние переключения</translation>
    </message>
    <message>
        <source>Missed call indication</source>
        <translation>Индикация пропущенного вызова</translation>
    </message>
    <message>
        <source>Incoming call indication</source>
        <translation>Индикация входящего вызова</translation>
    </message>
    <message>
        <source>Active connection indication</source>
        <translation>Индикация активного соединения</translation>
    </message>
    <message>
        <source>Free channel slot type</source>
        <translation>Тип слота свободного канала</translation>
    </message>
    <message>
        <source>Channel menu</source>
        <translation>Меню канала</translation>
    </message>
</context>
<context>
    <name>IntercomConnectionAndAbonentPropertiesArea</name>
    <message>
        <source>Connection properties</source>
        <translation>Свойства соединения</translation>
    </message>
    <message>
        <source>Phone book</source>
        <translation>Телефонная книга</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>Channel properties</source>
        <translation>Свойства канала</translation>
    </message>
</context>
<context>
    <name>IntercomConnectionPropertiesArea</name>
    <message>
        <source>Mute in CONF group</source>
        <translation>Заглушить в группе CONF</translation>
    </message>
    <message>
        <source>Mute in RM group</source>
        <translation>Заглушить в группе RM</translation>
    </message>
    <message>
        <source>Mute PGM</source>
        <translation>Заглушить PGM</translation>
    </message>
    <message>
        <source>Mute IGS</source>
        <translation>Заглушить IGS</translation>
    </message>
    <message>
        <source>Mute IGO</source>
        <translation>Заглушить IGO</translation>
    </message>
    <message>
        <source>Mute IGE</source>
        <translation>Заглушить IGE</translation>
    </message>
    <message>
        <source>Mute IGD</source>
        <translation>Заглушить IGD</translation>
    </message>
    <message>
        <source>Mute TH</source>
        <translation>Заглушить TH</translation>
    </message>
    <message>
        <source>Connection ID</source>
        <translation>ID соединения</translation>
    </message>
    <message>
        <source>Created by</source>
        <translation>Создал</translation>
    </message>
    <message>
        <source>Date created</source>
        <translation>Дата создания</translation>
    </message>
    <message>
        <source>Connection type</source>
        <translation>Тип соединения</translation>
    </message>
    <message>
        <source>Connection subtype</source>
        <translation>Подтип соединения</translation>
    </message>
    <message>
        <source>Commutation type</source>
        <translation>Тип коммутации</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>Заблокировано</translation>
    </message>
    <message>
        <source>Mute on hold</source>
        <translation>Заглушить при удержании</translation>
    </message>
    <message>
        <source>Automation ID</source>
        <translation>ID автоматизации</translation>
    </message>
    <message>
        <source>Audio transmission mode</source>
        <translation>Режим передачи звука</translation>
    </message>
    <message>
        <source>IGS default mode</source>
        <translation>Режим IGS по умолчанию</translation>
    </message>
    <message>
        <source>Tel hybrid conference mode</source>
        <translation>Режим конференции телефонного гибрида</translation>
    </message>
    <message>
        <source>Tel hybrid call auto hangup</source>
        <translation>Автоотбой вызова телефонного гибрида</translation>
    </message>
    <message>
        <source>Tel hybrid air switch mode</source>
        <translation>Режим переключения эфира телефонного гибрида</translation>
    </message>
    <message>
        <source>Show last active abonent in group</source>
        <translation>Показывать последнего активного абонента группы</translation>
    </message>
    <message>
        <source>Ignore IGS as last active</source>
        <translation>Не считать IGS последним активным</translation>
    </message>
    <message>
        <source>dB</source>
        <translation>дБ</translation>
    </message>
    <message>
        <source>Created by abonent</source>
        <translation>Создано абонентом</translation>
    </message>
    <message>
        <source>Custom attributes</source>
        <translation>Пользовательские атрибуты</translation>
    </message>
    <message>
        <source>Matrices</source>
        <translation>Матрицы</translation>
    </message>
    <message>
        <source>IFB source</source>
        <translation>Источник IFB</translation>
    </message>
    <message>
        <source>Not supported yet</source>
        <translation>Пока не поддерживается</translation>
    </message>
    <message>
        <source>IFB destination</source>
        <translation>Получатель IFB</translation>
    </message>
</context>
<context>
    <name>IntercomTreeMenus</name>
    <message>
        <source>Divide</source>
        <translation>Разделить</translation>
    </message>
    <message>
        <source>Unite</source>
        <translation>Объединить</translation>
    </message>
    <message>
        <source>Page names</source>
        <translation>Названия страниц</translation>
    </message>
    <message>
        <source>Remove slot assignment</source>
        <translation>Снять назначение слота</translation>
    </message>
    <message>
        <source>Properties...</source>
        <translation>Свойства...</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Разъединить</translation>
    </message>
    <message>
        <source>Follow</source>
        <translation>Следовать</translation>
    </message>
    <message>
        <source>Open properties</source>
        <translation>Открыть свойства</translation>
    </message>
    <message>
        <source>Assign...</source>
        <translation>Назначить...</translation>
    </message>
    <message>
        <source>Replace RM</source>
        <translation>Заменить RM</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Free channel slot type</source>
        <translation>Тип слота свободного канала</translation>
    </message>
</context>
<context>
    <name>IntercomTreePopups</name>
    <message>
        <source>Change page name</source>
        <translation>Изменение названия страницы</translation>
    </message>
    <message>
        <source>Page name</source>
        <translation>Название страницы</translation>
    </message>
    <message>
        <source>The name must be no more than 4 characters</source>
        <translation>Название должно быть не длиннее 4 символов</translation>
    </message>
    <message>
        <source>Page number</source>
        <translation>Номер страницы</translation>
    </message>
    <message>
        <source>The page number must contain no more than 7 characters</source>
        <translation>Номер страницы должен быть не длиннее 7 символов</translation>
    </message>
    <message>
        <source>the connection check refuses this connection</source>
        <translation>проверка соединений не допускает это соединение</translation>
    </message>
    <message>
        <source>%1 cannot be assigned to key %2: %3</source>
        <translation>%1 нельзя назначить на ключ %2: %3</translation>
    </message>
</context>
<context>
    <name>ItemSelectListView</name>
    <message>
        <source>Select All</source>
        <translation>Выбрать все</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Снять все</translation>
    </message>
</context>
<context>
    <name>LogQueryPage</name>
    <message>
        <source>Settings menu</source>
        <translation>Меню настроек</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Фильтры</translation>
    </message>
    <message>
        <source>Clear filter</source>
        <translation>Очистить фильтр</translation>
    </message>
    <message>
        <source>No event-log query service is configured.</source>
        <translation>Служба запросов журнала событий не настроена.</translation>
    </message>
</context>
<context>
    <name>LogTableModel</name>
    <message>
        <source>Total records: </source>
        <translation>Всего записей: </translation>
    </message>
</context>
<context>
    <name>LoginForm</name>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Waiting for an active server...</source>
        <translation>Ожидание активного сервера...</translation>
    </message>
    <message>
        <source>CapsLock is ON</source>
        <translation>Включён CapsLock</translation>
    </message>
    <message>
        <source>Literal hiding mode is enabled</source>
        <translation>Включён режим скрытия символов</translation>
    </message>
    <message>
        <source>The session was kicked out by administrator</source>
        <translation>Сеанс завершён администратором</translation>
    </message>
    <message>
        <source>Please enter a new password</source>
        <translation>Введите новый пароль</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Сервер</translation>
    </message>
    <message>
        <source>Login</source>
        <comment>Username</comment>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Login</source>
        <comment>Authorize</comment>
        <translation>Войти</translation>
    </message>
    <message>
        <source>The servers cannot be reached: the error list below says why.</source>
        <translation>Серверы недоступны: причина указана в списке ошибок ниже.</translation>
    </message>
    <message>
        <source>Session disconnected</source>
        <translation>Сеанс разорван</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>LogoutButton</name>
    <message>
        <source>Logout</source>
        <translation>Выйти</translation>
    </message>
</context>
<context>
    <name>LogsModel</name>
    <message>
        <source>Event Timestamp</source>
        <translation>Время события</translation>
    </message>
    <message>
        <source>Abonent</source>
        <translation>Абонент</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Соединение</translation>
    </message>
    <message>
        <source>Connect Button</source>
        <translation>Кнопка соединения</translation>
    </message>
    <message>
        <source>Variable Type</source>
        <translation>Тип переменной</translation>
    </message>
    <message>
        <source>Variable Value</source>
        <translation>Значение переменной</translation>
    </message>
    <message>
        <source>Event Author</source>
        <translation>Автор события</translation>
    </message>
    <message>
        <source>Partner Name</source>
        <translation>Название партнёра</translation>
    </message>
    <message>
        <source>EventId</source>
        <translation>ID события</translation>
    </message>
    <message>
        <source>Abonent </source>
        <translation>Абонент </translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Страница</translation>
    </message>
    <message>
        <source>button</source>
        <translation>кнопка</translation>
    </message>
    <message>
        <source>free slot type</source>
        <translation>тип свободного слота</translation>
    </message>
    <message>
        <source>Device is activated</source>
        <translation>Устройство активировано</translation>
    </message>
    <message>
        <source>Device is deactivated</source>
        <translation>Устройство деактивировано</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Вкл.</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выкл.</translation>
    </message>
    <message>
        <source>Device is created</source>
        <translation>Устройство создано</translation>
    </message>
    <message>
        <source>Device is deleted</source>
        <translation>Устройство удалено</translation>
    </message>
    <message>
        <source> is activated</source>
        <translation> активирован</translation>
    </message>
    <message>
        <source> is deactivated</source>
        <translation> деактивирован</translation>
    </message>
    <message>
        <source> is created</source>
        <translation> создан</translation>
    </message>
    <message>
        <source> is deleted</source>
        <translation> удалён</translation>
    </message>
    <message>
        <source>Connection is blocked</source>
        <translation>Соединение заблокировано</translation>
    </message>
    <message>
        <source> Connection is unblocked</source>
        <translation> Соединение разблокировано</translation>
    </message>
    <message>
        <source>Connection is active</source>
        <translation>Соединение активно</translation>
    </message>
    <message>
        <source>Connection is inactive</source>
        <translation>Соединение неактивно</translation>
    </message>
    <message>
        <source>Connection is created</source>
        <translation>Соединение создано</translation>
    </message>
    <message>
        <source>Connection is deleted</source>
        <translation>Соединение удалено</translation>
    </message>
    <message>
        <source> is added to connection</source>
        <translation> добавлен в соединение</translation>
    </message>
    <message>
        <source> is removed from connection</source>
        <translation> удалён из соединения</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Журналы</translation>
    </message>
    <message>
        <source>EVENTS</source>
        <translation>СОБЫТИЯ</translation>
    </message>
</context>
<context>
    <name>LogsTablePanel</name>
    <message>
        <source>Server</source>
        <translation>Сервер</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Фильтр</translation>
    </message>
    <message>
        <source>Log level</source>
        <translation>Уровень журнала</translation>
    </message>
    <message>
        <source>Show no level</source>
        <translation>Без уровня</translation>
    </message>
</context>
<context>
    <name>MailServerArea</name>
    <message>
        <source>Mail Servers</source>
        <translation>Почтовые серверы</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Edit mail server</source>
        <translation>Изменение почтового сервера</translation>
    </message>
    <message>
        <source>Add mail server</source>
        <translation>Добавление почтового сервера</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
</context>
<context>
    <name>MailServerForm</name>
    <message>
        <source>User assigned name</source>
        <translation>Имя, заданное пользователем</translation>
    </message>
    <message>
        <source>Domain name or IP address</source>
        <translation>Доменное имя или IP-адрес</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Version of SSL/TLS</source>
        <translation>Версия SSL/TLS</translation>
    </message>
    <message>
        <source>Use as default</source>
        <translation>Использовать по умолчанию</translation>
    </message>
    <message>
        <source>Send test message</source>
        <translation>Отправить тестовое письмо</translation>
    </message>
</context>
<context>
    <name>MailServersModel</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>UserAssignedName</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Адрес</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>SslTlsVersion</source>
        <translation>Версия SSL/TLS</translation>
    </message>
    <message>
        <source>The mail server settings were not sent: the mail-password key (MailPasswordKey in group Security) is not set</source>
        <translation>Настройки почтового сервера не отправлены: не задан ключ почтовых паролей (MailPasswordKey в группе Security)</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Administrator</source>
        <translation>Администратор</translation>
    </message>
    <message>
        <source>Extended</source>
        <translation>Расширенный</translation>
    </message>
    <message>
        <source>Simplified</source>
        <translation>Упрощённый</translation>
    </message>
    <message>
        <source>Default</source>
        <comment>Control mode</comment>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Server %1 is unavailable!</source>
        <translation>Сервер %1 недоступен!</translation>
    </message>
    <message>
        <source>Unplanned transition %1-%2!</source>
        <translation>Незапланированный переход %1-%2!</translation>
    </message>
    <message numerus="yes">
        <source>Remove group(s)</source>
        <translation>
            <numerusform>Удаление групп</numerusform>
            <numerusform>Удаление групп</numerusform>
            <numerusform>Удаление групп</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Please confirm removing %n group(s)</source>
        <translation>
            <numerusform>Подтвердите удаление %n группы</numerusform>
            <numerusform>Подтвердите удаление %n групп</numerusform>
            <numerusform>Подтвердите удаление %n групп</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Make connection(s)</source>
        <translation>
            <numerusform>Создание соединений</numerusform>
            <numerusform>Создание соединений</numerusform>
            <numerusform>Создание соединений</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Please confirm making connection(s)</source>
        <translation>
            <numerusform>Подтвердите создание соединений</numerusform>
            <numerusform>Подтвердите создание соединений</numerusform>
            <numerusform>Подтвердите создание соединений</numerusform>
        </translation>
    </message>
    <message>
        <source>Cannot make connection: some objects have been destroyed while waiting for user confirmation</source>
        <translation>Нельзя создать соединение: часть объектов удалена, пока ждали подтверждения</translation>
    </message>
    <message numerus="yes">
        <source>Disconnect abonent(s)</source>
        <translation>
            <numerusform>Разъединение абонентов</numerusform>
            <numerusform>Разъединение абонентов</numerusform>
            <numerusform>Разъединение абонентов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Please confirm removing %n abonent(s) from connection(s)</source>
        <translation>
            <numerusform>Подтвердите удаление %n абонента из соединений</numerusform>
            <numerusform>Подтвердите удаление %n абонентов из соединений</numerusform>
            <numerusform>Подтвердите удаление %n абонентов из соединений</numerusform>
        </translation>
    </message>
    <message>
        <source>Link trunk abonent</source>
        <translation>Связывание абонента транка</translation>
    </message>
    <message>
        <source>Please confirm linking trunk abonent %1 to abonent %2</source>
        <translation>Подтвердите связывание абонента транка %1 с абонентом %2</translation>
    </message>
    <message>
        <source>Add abonent to multiabonent</source>
        <translation>Добавление абонента в мультиабонент</translation>
    </message>
    <message>
        <source>Please confirm adding abonent %1 to the multiabonent %2</source>
        <translation>Подтвердите добавление абонента %1 в мультиабонент %2</translation>
    </message>
    <message>
        <source>Please confirm adding the following abonents:

%1

to the multiabonent %2.</source>
        <translation>Подтвердите добавление абонентов:

%1

в мультиабонент %2.</translation>
    </message>
    <message>
        <source>Remove abonent from the multiabonent</source>
        <translation>Удаление абонента из мультиабонента</translation>
    </message>
    <message>
        <source>Please confirm removing the following abonents:

%1

from the multiabonent.</source>
        <translation>Подтвердите удаление абонентов:

%1

из мультиабонента.</translation>
    </message>
    <message>
        <source>Abonents will be removed from all autogroups, if any.</source>
        <translation>Абоненты будут удалены из всех автогрупп, если они в них есть.</translation>
    </message>
    <message>
        <source>Please confirm removing abonent from the multiabonent</source>
        <translation>Подтвердите удаление абонента из мультиабонента</translation>
    </message>
    <message>
        <source>Unlink trunk abonent</source>
        <translation>Отвязать абонента транка</translation>
    </message>
    <message>
        <source>Please confirm unlinking trunk abonent %1 from abonent %2</source>
        <translation>Подтвердите отвязку абонента транка %1 от абонента %2</translation>
    </message>
    <message>
        <source>Your password is expired! Please enter a new password!</source>
        <translation>Срок действия пароля истёк! Введите новый пароль!</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Микрофон</translation>
    </message>
    <message>
        <source>Push-to-talk</source>
        <translation>Нажми и говори</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Выбрать все</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Вырезать</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Вставить</translation>
    </message>
</context>
<context>
    <name>MainArea</name>
    <message>
        <source>Connections</source>
        <translation>Соединения</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Устройства</translation>
    </message>
    <message>
        <source>Trunks</source>
        <translation>Транки</translation>
    </message>
    <message>
        <source>Automation</source>
        <translation>Автоматизация</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>Журналирование</translation>
    </message>
    <message>
        <source>Audio processing</source>
        <translation>Обработка звука</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Оператор</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Серверы</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Not current: the connection to the servers was lost at %1. Waiting for the servers...</source>
        <translation>Данные не актуальны: связь с серверами потеряна в %1. Ожидание серверов...</translation>
    </message>
    <message>
        <source>Not current: the session links are refused (%1). See the error list.</source>
        <translation>Данные не актуальны: сеансовые подключения отклонены (%1). См. список ошибок.</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Подключен</translation>
    </message>
</context>
<context>
    <name>MatrixGroupsTabArea</name>
    <message>
        <source>Create</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Свойства</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Delete group</source>
        <translation>Удаление группы</translation>
    </message>
    <message>
        <source>Please confirm deleting group %1</source>
        <translation>Подтвердите удаление группы %1</translation>
    </message>
</context>
<context>
    <name>MatrixLayoutButtonsArea</name>
    <message>
        <source>Title: </source>
        <translation>Название: </translation>
    </message>
    <message>
        <source>Rows: </source>
        <translation>Строк: </translation>
    </message>
    <message>
        <source>Columns: </source>
        <translation>Столбцов: </translation>
    </message>
    <message>
        <source>Buttons: </source>
        <translation>Кнопок: </translation>
    </message>
    <message>
        <source>Buttons width</source>
        <translation>Ширина кнопок</translation>
    </message>
    <message>
        <source>px</source>
        <translation>пикс.</translation>
    </message>
    <message>
        <source>Buttons height</source>
        <translation>Высота кнопок</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Соединить</translation>
    </message>
    <message>
        <source>Repl</source>
        <translation>Повт.</translation>
    </message>
    <message>
        <source>Conf</source>
        <translation>Конф.</translation>
    </message>
    <message>
        <source>Unblock</source>
        <translation>Разблокировать</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Заблокировать</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Разъединить</translation>
    </message>
    <message>
        <source>Fullscreen exit</source>
        <translation>Выйти из полноэкранного режима</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Полноэкранный режим</translation>
    </message>
    <message>
        <source>Add button</source>
        <translation>Добавить кнопку</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Assign...</source>
        <translation>Назначить...</translation>
    </message>
    <message>
        <source>Remove button</source>
        <translation>Удалить кнопку</translation>
    </message>
    <message>
        <source>Please confirm removing the selected button</source>
        <translation>Подтвердите удаление выбранной кнопки</translation>
    </message>
    <message>
        <source>Properties...</source>
        <translation>Свойства...</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Группа</translation>
    </message>
</context>
<context>
    <name>MatrixLayoutsTabArea</name>
    <message>
        <source>Create</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Unset default</source>
        <translation>Снять «по умолчанию»</translation>
    </message>
    <message>
        <source>Set default</source>
        <translation>Сделать по умолчанию</translation>
    </message>
    <message>
        <source>Delete layout</source>
        <translation>Удаление раскладки</translation>
    </message>
    <message>
        <source>Please confirm deleting layout %1</source>
        <translation>Подтвердите удаление раскладки %1</translation>
    </message>
</context>
<context>
    <name>MatrixLogoutButton</name>
    <message>
        <source>Logout</source>
        <translation>Выйти</translation>
    </message>
</context>
<context>
    <name>MatrixSearchControl</name>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Case sensitive</source>
        <translation>Учитывать регистр</translation>
    </message>
    <message>
        <source>Match whole word</source>
        <translation>Слово целиком</translation>
    </message>
    <message>
        <source>Abonents found: %1</source>
        <translation>Найдено абонентов: %1</translation>
    </message>
</context>
<context>
    <name>MultiAbonentAndMultiIntercomAbonentPropertiesArea</name>
    <message>
        <source>Abonents` properties</source>
        <translation>Свойства абонентов</translation>
    </message>
    <message>
        <source>Channels&apos; properties</source>
        <translation>Свойства каналов</translation>
    </message>
</context>
<context>
    <name>MultiAbonentPropertiesArea</name>
    <message>
        <source>Abonent properties</source>
        <translation>Свойства абонента</translation>
    </message>
    <message>
        <source>Sound processing</source>
        <translation>Обработка звука</translation>
    </message>
</context>
<context>
    <name>MultiAbonentPropertiesComponents</name>
    <message>
        <source>In Gain:</source>
        <translation>Усиление входа:</translation>
    </message>
    <message>
        <source>Out Gain:</source>
        <translation>Усиление выхода:</translation>
    </message>
    <message>
        <source>Enabled:</source>
        <translation>Активирован:</translation>
    </message>
    <message>
        <source>Mute In:</source>
        <translation>Заглушить вход:</translation>
    </message>
    <message>
        <source>Mute Out:</source>
        <translation>Заглушить выход:</translation>
    </message>
    <message>
        <source>Enable logging:</source>
        <translation>Включить запись:</translation>
    </message>
    <message>
        <source>Auto mute</source>
        <translation>Автозаглушение</translation>
    </message>
    <message>
        <source>Auto mute level, dB</source>
        <translation>Уровень автозаглушения, дБ</translation>
    </message>
    <message>
        <source>Auto mute:</source>
        <translation>Автозаглушение:</translation>
    </message>
    <message>
        <source>Auto Mute Value:</source>
        <translation>Уровень автозаглушения:</translation>
    </message>
    <message>
        <source>Enable logging of events in the database:</source>
        <translation>Записывать события в базу данных:</translation>
    </message>
    <message>
        <source>Custom attributes</source>
        <translation>Пользовательские атрибуты</translation>
    </message>
    <message>
        <source>Enable echo canceller:</source>
        <translation>Эхоподавитель:</translation>
    </message>
    <message>
        <source>Enable noise suppression:</source>
        <translation>Шумоподавление:</translation>
    </message>
    <message>
        <source>Noise reduction level:</source>
        <translation>Уровень шумоподавления:</translation>
    </message>
    <message>
        <source>Enable gain controller:</source>
        <translation>Регулировка усиления:</translation>
    </message>
    <message>
        <source>Enable transient suppression:</source>
        <translation>Подавление переходных помех:</translation>
    </message>
    <message>
        <source>Processor reboot interval (0 - disabled), s</source>
        <translation>Интервал перезапуска обработки (0 - выключен), с</translation>
    </message>
    <message>
        <source>Noise gate:</source>
        <translation>Шумовой порог:</translation>
    </message>
    <message>
        <source>Threshold, dB</source>
        <translation>Порог, дБ</translation>
    </message>
    <message>
        <source>Delay, ms</source>
        <translation>Задержка, мс</translation>
    </message>
</context>
<context>
    <name>MultiCustomAttributesProperties</name>
    <message>
        <source>&lt;different values...&gt;</source>
        <translation>&lt;разные значения...&gt;</translation>
    </message>
</context>
<context>
    <name>MultiDeviceAndMultiAbonentPropertiesArea</name>
    <message>
        <source>Devices` properties</source>
        <translation>Свойства устройств</translation>
    </message>
    <message>
        <source>Abonents` properties</source>
        <translation>Свойства абонентов</translation>
    </message>
    <message>
        <source>Channels&apos; properties</source>
        <translation>Свойства каналов</translation>
    </message>
</context>
<context>
    <name>MultiDevicePropertiesArea</name>
    <message>
        <source>Device properties</source>
        <translation>Свойства устройства</translation>
    </message>
    <message>
        <source>VOX</source>
        <translation>VOX</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Аудио</translation>
    </message>
</context>
<context>
    <name>MultiDevicePropertiesComponents</name>
    <message>
        <source>Enabled:</source>
        <translation>Активирован:</translation>
    </message>
    <message>
        <source>Log GPIO changes</source>
        <translation>Записывать изменения GPIO</translation>
    </message>
    <message>
        <source>Custom attributes</source>
        <translation>Пользовательские атрибуты</translation>
    </message>
    <message>
        <source>Signal activation level (dB):</source>
        <translation>Уровень активации сигнала (дБ):</translation>
    </message>
    <message>
        <source>Signal deactivation level (dB):</source>
        <translation>Уровень деактивации сигнала (дБ):</translation>
    </message>
    <message>
        <source>Signal deactivation count (ms):</source>
        <translation>Время деактивации сигнала (мс):</translation>
    </message>
    <message>
        <source>&lt;different values...&gt;</source>
        <translation>&lt;разные значения...&gt;</translation>
    </message>
    <message>
        <source>Rtp packet size (ms):</source>
        <translation>Размер пакета RTP (мс):</translation>
    </message>
    <message>
        <source>Use own rtp queue params:</source>
        <translation>Свои параметры очереди RTP:</translation>
    </message>
    <message>
        <source>Recv delay (ms):</source>
        <translation>Задержка приёма (мс):</translation>
    </message>
    <message>
        <source>Recv delay max (ms):</source>
        <translation>Макс. задержка приёма (мс):</translation>
    </message>
    <message>
        <source>Server suggested recv delay (ms):</source>
        <translation>Задержка приёма от сервера (мс):</translation>
    </message>
    <message>
        <source>Server suggested recv delay max (ms):</source>
        <translation>Макс. задержка приёма от сервера (мс):</translation>
    </message>
    <message>
        <source>Software resampler:</source>
        <translation>Программный ресемплер:</translation>
    </message>
    <message>
        <source>Server suggested software resampler: </source>
        <translation>Программный ресемплер от сервера: </translation>
    </message>
    <message>
        <source>Streaming protocol:</source>
        <translation>Протокол вещания:</translation>
    </message>
    <message>
        <source>Protocol version:</source>
        <translation>Версия протокола:</translation>
    </message>
    <message>
        <source>Encoding:</source>
        <translation>Кодирование:</translation>
    </message>
</context>
<context>
    <name>MultiDeviceSpecificProperties</name>
    <message>
        <source>%1-like</source>
        <translation>Как %1</translation>
    </message>
    <message>
        <source>Program mode:</source>
        <translation>Режим программы:</translation>
    </message>
    <message>
        <source>Program mode amplifier (dB):</source>
        <translation>Усиление режима программы (дБ):</translation>
    </message>
    <message>
        <source>Use screensaver:</source>
        <translation>Заставка:</translation>
    </message>
    <message>
        <source>Screensaver on time (s):</source>
        <translation>Время включения заставки (с):</translation>
    </message>
    <message>
        <source>Screensaver text:</source>
        <translation>Текст заставки:</translation>
    </message>
    <message>
        <source>Forced screensaver:</source>
        <translation>Принудительная заставка:</translation>
    </message>
    <message>
        <source>Missed call indication</source>
        <translation>Индикация пропущенного вызова</translation>
    </message>
    <message>
        <source>Allow self mic gain:</source>
        <translation>Собственная регулировка микрофона:</translation>
    </message>
    <message>
        <source>Allow channel-wise speaker gain:</source>
        <translation>Регулировка громкости по каналам:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Allow channel-wise mic gain:</source>
        <translation>Регулировка микрофона по каналам:</translation>
    </message>
    <message>
        <source>Use headset:</source>
        <translation>Использовать гарнитуру:</translation>
    </message>
    <message>
        <source>Allow headset switch:</source>
        <translation>Разрешить переключение гарнитуры:</translation>
    </message>
    <message>
        <source>Hide missed call time (s):</source>
        <translation>Скрывать пропущенный вызов через (с):</translation>
    </message>
    <message>
        <source>Free channel inactivity time, s</source>
        <translation>Время бездействия свободного канала, с</translation>
    </message>
    <message>
        <source>Menu display time, s</source>
        <translation>Время показа меню, с</translation>
    </message>
    <message>
        <source>Page switching mode:</source>
        <translation>Режим переключения страниц:</translation>
    </message>
    <message>
        <source>Isolated page mode:</source>
        <translation>Режим изолированной страницы:</translation>
    </message>
    <message>
        <source>Partner auto mute</source>
        <translation>Автозаглушение партнёра</translation>
    </message>
    <message>
        <source>Partner auto mute level, dB</source>
        <translation>Уровень автозаглушения партнёра, дБ</translation>
    </message>
</context>
<context>
    <name>MultiIcomConnectionAndMultiIcomAbonentPropertiesArea</name>
    <message>
        <source>Connections` properties</source>
        <translation>Свойства соединений</translation>
    </message>
    <message>
        <source>Channels&apos; properties</source>
        <translation>Свойства каналов</translation>
    </message>
</context>
<context>
    <name>MultiIntercomAbonentPropertiesArea</name>
    <message>
        <source>Channel state</source>
        <translation>Состояние канала</translation>
    </message>
    <message>
        <source>In level in connection</source>
        <translation>Уровень входа в соединении</translation>
    </message>
    <message>
        <source>Out level in connection</source>
        <translation>Уровень выхода в соединении</translation>
    </message>
    <message>
        <source>Operation mode</source>
        <translation>Режим работы</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>Роль</translation>
    </message>
    <message>
        <source>Tap source</source>
        <translation>Источник подслушки</translation>
    </message>
    <message>
        <source>Vox mode</source>
        <translation>Режим VOX</translation>
    </message>
    <message>
        <source>Speak mode</source>
        <translation>Режим речи</translation>
    </message>
    <message>
        <source>Switch state</source>
        <translation>Состояние переключения</translation>
    </message>
    <message>
        <source>Free channel slot type</source>
        <translation>Тип слота свободного канала</translation>
    </message>
</context>
<context>
    <name>MultiIntercomConnectionPropertiesArea</name>
    <message>
        <source>dB</source>
        <translation>дБ</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>Заблокировано</translation>
    </message>
    <message>
        <source>Auto mute</source>
        <translation>Автозаглушение</translation>
    </message>
    <message>
        <source>Audio transmission mode</source>
        <translation>Режим передачи звука</translation>
    </message>
    <message>
        <source>Tel Hybrid Conference Mode</source>
        <translation>Режим конференции телефонного гибрида</translation>
    </message>
    <message>
        <source>Tel Hybrid Call Auto Hangup</source>
        <translation>Автоотбой вызова телефонного гибрида</translation>
    </message>
    <message>
        <source>Tel hybrid conference mode</source>
        <translation>Режим конференции телефонного гибрида</translation>
    </message>
    <message>
        <source>Tel hybrid call auto hangup</source>
        <translation>Автоотбой вызова телефонного гибрида</translation>
    </message>
    <message>
        <source>Mute in CONF group</source>
        <translation>Заглушить в группе CONF</translation>
    </message>
    <message>
        <source>Mute in RM group</source>
        <translation>Заглушить в группе RM</translation>
    </message>
    <message>
        <source>Mute PGM</source>
        <translation>Заглушить PGM</translation>
    </message>
    <message>
        <source>Matrices</source>
        <translation>Матрицы</translation>
    </message>
    <message>
        <source>IFB source</source>
        <translation>Источник IFB</translation>
    </message>
    <message>
        <source>Not supported yet</source>
        <translation>Пока не поддерживается</translation>
    </message>
    <message>
        <source>IFB destination</source>
        <translation>Получатель IFB</translation>
    </message>
    <message>
        <source>Custom attributes</source>
        <translation>Пользовательские атрибуты</translation>
    </message>
</context>
<context>
    <name>MutingRow</name>
    <message>
        <source>dB</source>
        <translation>дБ</translation>
    </message>
</context>
<context>
    <name>ObjectConnectionIndicatorWithLabel</name>
    <message>
        <source>Connected</source>
        <translation>Подключен</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Не подключен</translation>
    </message>
    <message>
        <source>Not configured</source>
        <translation>Не настроен</translation>
    </message>
</context>
<context>
    <name>OperatorTabArea</name>
    <message>
        <source>Layouts</source>
        <translation>Раскладки</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Группы</translation>
    </message>
</context>
<context>
    <name>OpusAudioCodecProperties</name>
    <message>
        <source>Presets</source>
        <translation>Предустановки</translation>
    </message>
    <message>
        <source>Application type</source>
        <translation>Тип применения</translation>
    </message>
    <message>
        <source>Bandwidth</source>
        <translation>Полоса</translation>
    </message>
    <message>
        <source>Audio frame length, ms</source>
        <translation>Длина аудиокадра, мс</translation>
    </message>
    <message>
        <source>Packets loss (%)</source>
        <translation>Потери пакетов (%)</translation>
    </message>
    <message>
        <source>Complexity</source>
        <translation>Сложность</translation>
    </message>
    <message>
        <source>DTX</source>
        <translation>DTX</translation>
    </message>
    <message>
        <source>Max encoded buffer length, bytes</source>
        <translation>Макс. длина закодированного буфера, байт</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
</context>
<context>
    <name>PropertiesArea</name>
    <message>
        <source>Multiple devices&apos; properties</source>
        <translation>Свойства нескольких устройств</translation>
    </message>
    <message>
        <source>Multiple channels&apos; properties</source>
        <translation>Свойства нескольких каналов</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Please, select an entry to view its properties</source>
        <translation>Выберите запись, чтобы увидеть её свойства</translation>
    </message>
</context>
<context>
    <name>RemoteKp4xxArea</name>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Go to device</source>
        <translation>Перейти к устройству</translation>
    </message>
    <message>
        <source>Open on remote window</source>
        <translation>Открыть в отдельном окне</translation>
    </message>
    <message>
        <source>Already assigned</source>
        <translation>Уже назначен</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>RemoteKp4xxPanelsView</name>
    <message>
        <source>No working copy of the %1 face in this console</source>
        <translation>В этой консоли нет рабочей копии лицевой панели %1</translation>
    </message>
    <message>
        <source>In</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Speak</source>
        <translation>Говорить</translation>
    </message>
    <message>
        <source>Listen</source>
        <translation>Слушать</translation>
    </message>
    <message>
        <source>Remove slot assignment</source>
        <translation>Снять назначение слота</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Разъединить</translation>
    </message>
    <message>
        <source>Rename channel...</source>
        <translation>Переименовать канал...</translation>
    </message>
    <message>
        <source>Assign...</source>
        <translation>Назначить...</translation>
    </message>
    <message>
        <source>Rename channel</source>
        <translation>Переименование канала</translation>
    </message>
    <message>
        <source>Channel name</source>
        <translation>Название канала</translation>
    </message>
</context>
<context>
    <name>RemoteKp4xxWindow</name>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Go to device</source>
        <translation>Перейти к устройству</translation>
    </message>
    <message>
        <source>Open on manage tab</source>
        <translation>Открыть во вкладке управления</translation>
    </message>
</context>
<context>
    <name>RequestButtons</name>
    <message>
        <source>Last loaded failed on </source>
        <translation>Последняя загрузка не удалась </translation>
    </message>
    <message>
        <source>Last loaded on </source>
        <translation>Последняя загрузка </translation>
    </message>
    <message>
        <source>Request</source>
        <translation>Запросить</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>Press Escape to cancel the operation</source>
        <translation>Нажмите Escape, чтобы отменить операцию</translation>
    </message>
    <message>
        <source>An export is still running.</source>
        <translation>Экспорт ещё выполняется.</translation>
    </message>
</context>
<context>
    <name>ResetTestModesDialog</name>
    <message>
        <source>There are abonents for which test modes are enabled. Reset these modes?</source>
        <translation>Есть абоненты, для которых включены тестовые режимы. Сбросить эти режимы?</translation>
    </message>
</context>
<context>
    <name>RtpStateRow</name>
    <message>
        <source>Client</source>
        <translation>Клиент</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Сервер</translation>
    </message>
</context>
<context>
    <name>SearchControls</name>
    <message>
        <source>Case sensitive</source>
        <translation>Учитывать регистр</translation>
    </message>
    <message>
        <source>Match whole word</source>
        <translation>Слово целиком</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
</context>
<context>
    <name>SearchRow</name>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
</context>
<context>
    <name>SelectorTableArea</name>
    <message>
        <source>Create</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Разъединить</translation>
    </message>
</context>
<context>
    <name>ServerConfigArea</name>
    <message>
        <source>Complex parameters</source>
        <translation>Сложные параметры</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Test signal settings</source>
        <translation>Настройки тестового сигнала</translation>
    </message>
    <message>
        <source>Test signal #1 frequency, Hz</source>
        <translation>Частота тестового сигнала №1, Гц</translation>
    </message>
    <message>
        <source>Test signal #2 frequency, Hz</source>
        <translation>Частота тестового сигнала №2, Гц</translation>
    </message>
    <message>
        <source>Test signal #1 level, dBFS</source>
        <translation>Уровень тестового сигнала №1, dBFS</translation>
    </message>
    <message>
        <source>Test signal #2 level, dBFS</source>
        <translation>Уровень тестового сигнала №2, dBFS</translation>
    </message>
    <message>
        <source>Global settings</source>
        <translation>Общие настройки</translation>
    </message>
    <message>
        <source>Dynamic connection alive time, min</source>
        <translation>Время жизни динамического соединения, мин</translation>
    </message>
    <message>
        <source>Default operation mode</source>
        <translation>Режим работы по умолчанию</translation>
    </message>
    <message>
        <source>DECT registration Mode</source>
        <translation>Режим регистрации DECT</translation>
    </message>
    <message>
        <source>Show ON AIR instead of TH group name (%1)</source>
        <translation>Показывать ON AIR вместо названия группы TH (%1)</translation>
    </message>
    <message>
        <source>Show Replication Master name instead of group name</source>
        <translation>Показывать имя ведущего репликации вместо названия группы</translation>
    </message>
    <message>
        <source>Missed call indication</source>
        <translation>Индикация пропущенного вызова</translation>
    </message>
    <message>
        <source>IGS default operation mode</source>
        <translation>Режим работы IGS по умолчанию</translation>
    </message>
    <message>
        <source>Enable per-device mixer cycle statistics</source>
        <translation>Статистика циклов микшера по устройствам</translation>
    </message>
    <message>
        <source>Database settings</source>
        <translation>Настройки базы данных</translation>
    </message>
    <message>
        <source>Statistics/actions records max days alive</source>
        <translation>Срок хранения статистики и действий, дней</translation>
    </message>
    <message>
        <source>Audit records max days alive</source>
        <translation>Срок хранения записей аудита, дней</translation>
    </message>
    <message>
        <source>Metrics validation settings</source>
        <translation>Настройки проверки метрик</translation>
    </message>
    <message>
        <source>Alarm about exceeding the permissible mixing time</source>
        <translation>Тревога при превышении допустимого времени микширования</translation>
    </message>
    <message>
        <source>Alarm about exceeding the critical mixing time</source>
        <translation>Тревога при превышении критического времени микширования</translation>
    </message>
</context>
<context>
    <name>ServerConnectionForm</name>
    <message>
        <source>Title</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Show in Application title</source>
        <translation>Показывать в заголовке программы</translation>
    </message>
    <message>
        <source>Server A IP 1</source>
        <translation>Сервер A, IP 1</translation>
    </message>
    <message>
        <source>Server A IP 2</source>
        <translation>Сервер A, IP 2</translation>
    </message>
    <message>
        <source>Server A port</source>
        <translation>Сервер A, порт</translation>
    </message>
    <message>
        <source>Server B IP 1</source>
        <translation>Сервер B, IP 1</translation>
    </message>
    <message>
        <source>Server B IP 2</source>
        <translation>Сервер B, IP 2</translation>
    </message>
    <message>
        <source>Server B port</source>
        <translation>Сервер B, порт</translation>
    </message>
    <message>
        <source>Override RTP buffers</source>
        <translation>Свои буферы RTP</translation>
    </message>
    <message>
        <source>Average buffer, ms</source>
        <translation>Средний буфер, мс</translation>
    </message>
    <message>
        <source>Maximum buffer, ms</source>
        <translation>Максимальный буфер, мс</translation>
    </message>
    <message>
        <source>Controller mode</source>
        <translation>Режим контроллера</translation>
    </message>
    <message>
        <source>Warning: connection with controller mode enabled can only be changed by an authorized administrator</source>
        <translation>Внимание: подключение в режиме контроллера может изменить только уполномоченный администратор</translation>
    </message>
    <message>
        <source>Controlled device</source>
        <translation>Управляемое устройство</translation>
    </message>
</context>
<context>
    <name>ServerConnectionsArea</name>
    <message>
        <source>Connection profiles</source>
        <translation>Профили подключения</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>This connection can only be changed by an authorized administrator</source>
        <translation>Это подключение может изменить только уполномоченный администратор</translation>
    </message>
    <message>
        <source>Edit connection</source>
        <translation>Изменение подключения</translation>
    </message>
    <message>
        <source>Create connection</source>
        <translation>Создание подключения</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
</context>
<context>
    <name>ServerStateTabArea</name>
    <message>
        <source>State</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Статистика</translation>
    </message>
</context>
<context>
    <name>ServersStateArea</name>
    <message>
        <source>Server A</source>
        <translation>Сервер A</translation>
    </message>
    <message>
        <source>Server B</source>
        <translation>Сервер B</translation>
    </message>
    <message>
        <source> is unavailable</source>
        <translation> недоступен</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Operation state</source>
        <translation>Рабочее состояние</translation>
    </message>
    <message>
        <source>Partner state</source>
        <translation>Состояние партнёра</translation>
    </message>
    <message>
        <source>Synchronized</source>
        <translation>Синхронизирован</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Версия</translation>
    </message>
    <message>
        <source>Build version</source>
        <translation>Версия сборки</translation>
    </message>
    <message>
        <source>Build date</source>
        <translation>Дата сборки</translation>
    </message>
    <message>
        <source>Redundancy</source>
        <translation>Резервирование</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>Роль</translation>
    </message>
    <message>
        <source>Operation mode</source>
        <translation>Режим работы</translation>
    </message>
    <message>
        <source>IP-address A1</source>
        <translation>IP-адрес A1</translation>
    </message>
    <message>
        <source>IP-address A2</source>
        <translation>IP-адрес A2</translation>
    </message>
    <message>
        <source>IP-address B1</source>
        <translation>IP-адрес B1</translation>
    </message>
    <message>
        <source>IP-address B2</source>
        <translation>IP-адрес B2</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Конфигурация</translation>
    </message>
    <message>
        <source>Additional IP-addresses</source>
        <translation>Дополнительные IP-адреса</translation>
    </message>
    <message>
        <source>RTP-ports range</source>
        <translation>Диапазон портов RTP</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Свойства</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
    <message>
        <source>true</source>
        <translation>да</translation>
    </message>
    <message>
        <source>false</source>
        <translation>нет</translation>
    </message>
</context>
<context>
    <name>ServersStatsArea</name>
    <message>
        <source>Server A</source>
        <translation>Сервер A</translation>
    </message>
    <message>
        <source>Server B</source>
        <translation>Сервер B</translation>
    </message>
    <message>
        <source>No server statistics</source>
        <translation>Нет статистики сервера</translation>
    </message>
    <message>
        <source>Statistics for the period</source>
        <translation>Статистика за период</translation>
    </message>
    <message>
        <source>Counters for the period</source>
        <translation>Счётчики за период</translation>
    </message>
</context>
<context>
    <name>SessionManagementArea</name>
    <message>
        <source>Id</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>Роль</translation>
    </message>
    <message>
        <source>Time of creation</source>
        <translation>Время создания</translation>
    </message>
    <message>
        <source>Last activity time</source>
        <translation>Время последней активности</translation>
    </message>
    <message>
        <source>Sessions management</source>
        <translation>Управление сеансами</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Remove session?</source>
        <translation>Удалить сеанс?</translation>
    </message>
</context>
<context>
    <name>SettingsTabArea</name>
    <message>
        <source>General</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Complex parameters</source>
        <translation>Сложные параметры</translation>
    </message>
    <message>
        <source>Administration</source>
        <translation>Администрирование</translation>
    </message>
    <message>
        <source>Connection profiles</source>
        <translation>Профили подключения</translation>
    </message>
    <message>
        <source>Mail servers</source>
        <translation>Почтовые серверы</translation>
    </message>
    <message>
        <source>Table columns</source>
        <translation>Столбцы таблиц</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Сочетания клавиш</translation>
    </message>
    <message>
        <source>Custom attributes</source>
        <translation>Пользовательские атрибуты</translation>
    </message>
</context>
<context>
    <name>ShortcutSettingsArea</name>
    <message>
        <source>Open connections tab</source>
        <translation>Открыть вкладку соединений</translation>
    </message>
    <message>
        <source>Open devices tab</source>
        <translation>Открыть вкладку устройств</translation>
    </message>
    <message>
        <source>Open trunk tab</source>
        <translation>Открыть вкладку транков</translation>
    </message>
    <message>
        <source>Open automation tab</source>
        <translation>Открыть вкладку автоматизации</translation>
    </message>
    <message>
        <source>Open settings tab</source>
        <translation>Открыть вкладку настроек</translation>
    </message>
    <message>
        <source>Open logging tab</source>
        <translation>Открыть вкладку журналов</translation>
    </message>
    <message>
        <source>Open servers tab</source>
        <translation>Открыть вкладку серверов</translation>
    </message>
    <message>
        <source>Fullscreen mode</source>
        <translation>Полноэкранный режим</translation>
    </message>
    <message>
        <source>Open/close control section</source>
        <translation>Открыть/закрыть раздел управления</translation>
    </message>
    <message>
        <source>Set focus to filter text field</source>
        <translation>Перейти в поле фильтра</translation>
    </message>
    <message>
        <source>Show/hide search bar</source>
        <translation>Показать/скрыть строку поиска</translation>
    </message>
    <message>
        <source>Connections. Grid: abonents, groups</source>
        <translation>Соединения. Сетка: абоненты, группы</translation>
    </message>
    <message>
        <source>Switch between workspace halves</source>
        <translation>Переключение между половинами рабочей области</translation>
    </message>
    <message>
        <source>Switch between abonents, groups, properties</source>
        <translation>Переключение между абонентами, группами, свойствами</translation>
    </message>
    <message>
        <source>Follow to assigned abonent</source>
        <translation>Перейти к назначенному абоненту</translation>
    </message>
    <message>
        <source>Collapse/expand all table rows</source>
        <translation>Свернуть/развернуть все строки таблицы</translation>
    </message>
    <message>
        <source>Connections. Properties</source>
        <translation>Соединения. Свойства</translation>
    </message>
    <message>
        <source>Collapse/expand all properties areas</source>
        <translation>Свернуть/развернуть все области свойств</translation>
    </message>
    <message>
        <source>Expand device properties area</source>
        <translation>Развернуть свойства устройства</translation>
    </message>
    <message>
        <source>Expand levels area</source>
        <translation>Развернуть уровни</translation>
    </message>
    <message>
        <source>Expand %1 specific properties</source>
        <translation>Развернуть свойства %1</translation>
    </message>
    <message>
        <source>Connections. Grid abonents</source>
        <translation>Соединения. Сетка абонентов</translation>
    </message>
    <message>
        <source>On/Off listen to selected abonent</source>
        <translation>Вкл./выкл. прослушивание выбранного абонента</translation>
    </message>
    <message>
        <source>On/Off speak to selected abonent</source>
        <translation>Вкл./выкл. речь к выбранному абоненту</translation>
    </message>
    <message>
        <source>On/Off dialog to selected abonent</source>
        <translation>Вкл./выкл. диалог с выбранным абонентом</translation>
    </message>
    <message>
        <source>On/Off Tone1 on selected abonent</source>
        <translation>Вкл./выкл. тон №1 на выбранном абоненте</translation>
    </message>
    <message>
        <source>On/Off Loop on selected abonent</source>
        <translation>Вкл./выкл. петлю на выбранном абоненте</translation>
    </message>
    <message>
        <source>On/Off loopback on selected abonent</source>
        <translation>Вкл./выкл. обратную петлю на выбранном абоненте</translation>
    </message>
    <message>
        <source>Disable all installed test modes</source>
        <translation>Выключить все тестовые режимы</translation>
    </message>
    <message>
        <source>Connections. Grid groups</source>
        <translation>Соединения. Сетка групп</translation>
    </message>
    <message>
        <source>Create group</source>
        <translation>Создать группу</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Устройства</translation>
    </message>
    <message>
        <source>Reset selection</source>
        <translation>Сбросить выбор</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Сочетания клавиш</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Switching between abonents, groups, filters</source>
        <translation>Переключение между абонентами, группами, фильтрами</translation>
    </message>
    <message>
        <source>Assign abonent slot for control</source>
        <translation>Назначить слот абонента в управление</translation>
    </message>
</context>
<context>
    <name>SinusDetectorTabArea</name>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Detector/generator freq</source>
        <translation>Частота детектора/генератора</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Порог</translation>
    </message>
    <message>
        <source>Generator dBFS</source>
        <translation>Генератора dBFS</translation>
    </message>
</context>
<context>
    <name>SinusDetectorTableView</name>
    <message>
        <source>On</source>
        <translation>Вкл</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>Тон</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Петля</translation>
    </message>
    <message>
        <source>Listen</source>
        <translation>Прием</translation>
    </message>
</context>
<context>
    <name>SipNumbersArea</name>
    <message>
        <source>Def.</source>
        <translation>Осн.</translation>
    </message>
</context>
<context>
    <name>SlotFilterPopup</name>
    <message>
        <source>Device Type</source>
        <translation>Тип устройства</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Страница</translation>
    </message>
    <message>
        <source>Page number</source>
        <translation>Номер страницы</translation>
    </message>
    <message>
        <source>Button</source>
        <translation>Кнопка</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>SlotFilterTextField</name>
    <message>
        <source>page:button, page:button</source>
        <translation>страница:кнопка, страница:кнопка</translation>
    </message>
</context>
<context>
    <name>SlotInConnectionEntry</name>
    <message>
        <source> (copy of %1)</source>
        <translation> (копия %1)</translation>
    </message>
</context>
<context>
    <name>StartFailure</name>
    <message>
        <source>Tolvane Administrator</source>
        <translation>Администратор Толвейн</translation>
    </message>
    <message>
        <source>The console cannot start.</source>
        <translation>Консоль не может запуститься.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>StatColumnsMenu</name>
    <message>
        <source>Change columns...</source>
        <translation>Изменить столбцы...</translation>
    </message>
    <message>
        <source>Hide column</source>
        <translation>Скрыть столбец</translation>
    </message>
</context>
<context>
    <name>StateMachineEditArea</name>
    <message>
        <source>Result:</source>
        <translation>Результат:</translation>
    </message>
    <message>
        <source>Device Name</source>
        <translation>Название устройства</translation>
    </message>
    <message>
        <source>Abonent Name</source>
        <translation>Название абонента</translation>
    </message>
    <message>
        <source>Automation ID</source>
        <translation>ID автоматизации</translation>
    </message>
    <message>
        <source>Connection State</source>
        <translation>Сост. подключения</translation>
    </message>
    <message>
        <source>SIP status</source>
        <translation>Статус SIP</translation>
    </message>
    <message>
        <source>GPIO number</source>
        <translation>Номер GPIO</translation>
    </message>
    <message>
        <source>ON / OFF</source>
        <translation>ON / OFF</translation>
    </message>
    <message>
        <source>Switch operation</source>
        <translation>Операция переключения</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Направление</translation>
    </message>
    <message>
        <source>Server role</source>
        <translation>Роль сервера</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Сообщение</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Mail server</source>
        <translation>Почтовый сервер</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Предмет</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Основное содержание</translation>
    </message>
    <message>
        <source>Addresses</source>
        <translation>Адреса</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Send mail</source>
        <translation>Отправить письмо</translation>
    </message>
</context>
<context>
    <name>StateMachineEditPopup</name>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Add </source>
        <translation>Добавить </translation>
    </message>
</context>
<context>
    <name>StateMachinesArea</name>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Deactivate</source>
        <translation>Деактивировать</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Активировать</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>State machine properties</source>
        <translation>Свойства автомата</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Remove state machine</source>
        <translation>Удаление автомата</translation>
    </message>
    <message>
        <source>Please confirm removing state machine</source>
        <translation>Подтвердите удаление автомата</translation>
    </message>
</context>
<context>
    <name>StateMachinesPropertiesArea</name>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Insert EQUALS operator</source>
        <translation>Вставить оператор РАВНО</translation>
    </message>
    <message>
        <source>Insert NOT EQUALS operator</source>
        <translation>Вставить оператор НЕ РАВНО</translation>
    </message>
    <message>
        <source>Insert logical AND</source>
        <translation>Вставить логическое И</translation>
    </message>
    <message>
        <source>Insert logical OR</source>
        <translation>Вставить логическое ИЛИ</translation>
    </message>
    <message>
        <source>Insert logical NOT</source>
        <translation>Вставить логическое НЕ</translation>
    </message>
    <message>
        <source>Insert brackets</source>
        <translation>Вставить скобки</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>State machine enabled</source>
        <translation>Автомат активирован</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Комментарий</translation>
    </message>
    <message>
        <source>Startup condition</source>
        <translation>Условие запуска</translation>
    </message>
    <message>
        <source>Permission to perform an action at startup</source>
        <translation>Разрешить действие при запуске</translation>
    </message>
    <message>
        <source>On events</source>
        <translation>События включения</translation>
    </message>
    <message>
        <source>Off events</source>
        <translation>События выключения</translation>
    </message>
    <message>
        <source>On condition</source>
        <translation>Условие включения</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>Условие</translation>
    </message>
    <message>
        <source>Off condition</source>
        <translation>Условие выключения</translation>
    </message>
    <message>
        <source>On actions</source>
        <translation>Действия включения</translation>
    </message>
    <message>
        <source>Off actions</source>
        <translation>Действия выключения</translation>
    </message>
    <message>
        <source>Trigger count</source>
        <translation>Число срабатываний</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Validation errors</source>
        <translation>Ошибки проверки</translation>
    </message>
    <message>
        <source>Runtime errors</source>
        <translation>Ошибки выполнения</translation>
    </message>
    <message>
        <source>start variable</source>
        <translation>переменная запуска</translation>
    </message>
    <message>
        <source>on event</source>
        <translation>событие включения</translation>
    </message>
    <message>
        <source>off event</source>
        <translation>событие выключения</translation>
    </message>
    <message>
        <source>on variable</source>
        <translation>переменная включения</translation>
    </message>
    <message>
        <source>off variable</source>
        <translation>переменная выключения</translation>
    </message>
    <message>
        <source>on action</source>
        <translation>действие включения</translation>
    </message>
    <message>
        <source>off action</source>
        <translation>действие выключения</translation>
    </message>
</context>
<context>
    <name>StatisticsArea</name>
    <message>
        <source>Commutation Type</source>
        <translation>Тип коммутации</translation>
    </message>
    <message>
        <source>Connection Title</source>
        <translation>Название соединения</translation>
    </message>
    <message>
        <source>Abonent Title</source>
        <translation>Название абонента</translation>
    </message>
    <message>
        <source>DeviceId</source>
        <translation>ID устройства</translation>
    </message>
    <message>
        <source>User Created</source>
        <translation>Создал</translation>
    </message>
    <message>
        <source>User Deleted</source>
        <translation>Удалил</translation>
    </message>
    <message>
        <source>Interval Start </source>
        <translation>Начало интервала </translation>
    </message>
    <message>
        <source>Interval End </source>
        <translation>Конец интервала </translation>
    </message>
    <message>
        <source>Total connections created: </source>
        <translation>Всего создано соединений: </translation>
    </message>
    <message>
        <source>Total connections deleted: </source>
        <translation>Всего удалено соединений: </translation>
    </message>
    <message>
        <source>Total active time: </source>
        <translation>Общее время активности: </translation>
    </message>
</context>
<context>
    <name>StatisticsLogsArea</name>
    <message>
        <source>Abonent Title</source>
        <translation>Название абонента</translation>
    </message>
    <message>
        <source>Device Id</source>
        <translation>ID устройства</translation>
    </message>
    <message>
        <source>Connection Id</source>
        <translation>ID соединения</translation>
    </message>
    <message>
        <source>Connection Title</source>
        <translation>Название соединения</translation>
    </message>
    <message>
        <source>Slot types</source>
        <translation>Типы слотов</translation>
    </message>
    <message>
        <source>Slots</source>
        <translation>Слоты</translation>
    </message>
    <message>
        <source>Variable Types</source>
        <translation>Типы переменных</translation>
    </message>
    <message>
        <source>Interval Start </source>
        <translation>Начало интервала </translation>
    </message>
    <message>
        <source>Interval End </source>
        <translation>Конец интервала </translation>
    </message>
    <message>
        <source>Fetch internal event</source>
        <translation>Получать внутренние события</translation>
    </message>
</context>
<context>
    <name>StatisticsModel</name>
    <message>
        <source>Abonents</source>
        <translation>Абоненты</translation>
    </message>
    <message>
        <source>Commutation type</source>
        <translation>Тип коммутации</translation>
    </message>
    <message>
        <source>Replication masters</source>
        <translation>Ведущие репликации</translation>
    </message>
    <message>
        <source>Creation timestamp</source>
        <translation>Время создания</translation>
    </message>
    <message>
        <source>Created by</source>
        <translation>Создал</translation>
    </message>
    <message>
        <source>Removal timestamp</source>
        <translation>Время удаления</translation>
    </message>
    <message>
        <source>Deleted by</source>
        <translation>Удалил</translation>
    </message>
    <message>
        <source>Duration time(h:m:s)</source>
        <translation>Длительность (ч:м:с)</translation>
    </message>
    <message>
        <source>Existence of duration time(h:m:s)</source>
        <translation>Время существования (ч:м:с)</translation>
    </message>
    <message>
        <source>Active time(h:m:s)</source>
        <translation>Время активности (ч:м:с)</translation>
    </message>
    <message>
        <source>Is blocked</source>
        <translation>Заблокировано</translation>
    </message>
    <message>
        <source>Connection Id</source>
        <translation>ID соединения</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Статистика</translation>
    </message>
    <message>
        <source>CONNECTION STATISTICS</source>
        <translation>СТАТИСТИКА СОЕДИНЕНИЙ</translation>
    </message>
    <message>
        <source>Total created: </source>
        <translation>Всего создано: </translation>
    </message>
    <message>
        <source>Total deleted: </source>
        <translation>Всего удалено: </translation>
    </message>
    <message>
        <source>Total time: </source>
        <translation>Общее время: </translation>
    </message>
    <message>
        <source>Total connections: </source>
        <translation>Всего соединений: </translation>
    </message>
</context>
<context>
    <name>StatisticsTabArea</name>
    <message>
        <source>Statistics</source>
        <translation>Статистика</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Действия</translation>
    </message>
    <message>
        <source>Audit</source>
        <translation>Аудит</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Система</translation>
    </message>
    <message>
        <source>Connected to </source>
        <translation>Подключено к </translation>
    </message>
    <message>
        <source>No event-log query service is configured.</source>
        <translation>Служба запросов журнала событий не настроена.</translation>
    </message>
</context>
<context>
    <name>StatusBar</name>
    <message>
        <source> (net %1)</source>
        <translation> (сеть %1)</translation>
    </message>
    <message>
        <source>The complex communication will be lost after switching servers. Please check your connection settings to server </source>
        <translation>Сложная связь будет потеряна после переключения серверов. Проверьте настройки подключения к серверу </translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Ошибки</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>Управление</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>Пульты</translation>
    </message>
    <message>
        <source>Clear all errors</source>
        <translation>Очистить все ошибки</translation>
    </message>
    <message>
        <source>Add cell</source>
        <translation>Добавить ячейку</translation>
    </message>
    <message>
        <source>Add cells...</source>
        <translation>Добавить ячейки...</translation>
    </message>
    <message>
        <source>Clear all cells</source>
        <translation>Очистить все ячейки</translation>
    </message>
    <message>
        <source>Delete all cells</source>
        <translation>Удалить все ячейки</translation>
    </message>
    <message>
        <source>Manage panel</source>
        <translation>Пульт управления</translation>
    </message>
    <message>
        <source>Delete all panels</source>
        <translation>Удалить все пульты</translation>
    </message>
</context>
<context>
    <name>SynchronizationProperties</name>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Very high</source>
        <translation>Очень высокий</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Высокий</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Низкий</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Активирован</translation>
    </message>
    <message>
        <source>PTP</source>
        <translation>PTP</translation>
    </message>
    <message>
        <source>Audio Resampler Mode</source>
        <translation>Режим аудиоресемплера</translation>
    </message>
    <message>
        <source>CPU usage</source>
        <translation>Загрузка процессора</translation>
    </message>
    <message>
        <source>Rtp synchronization version</source>
        <translation>Версия синхронизации RTP</translation>
    </message>
    <message>
        <source>Legacy device type</source>
        <translation>Тип старого устройства</translation>
    </message>
</context>
<context>
    <name>SystemLogModel</name>
    <message>
        <source>Event Timestamp</source>
        <translation>Время события</translation>
    </message>
    <message>
        <source>Thread id</source>
        <translation>ID потока</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Сообщение</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Уровень</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>SYSTEM LOG, server:</source>
        <translation>СИСТЕМНЫЙ ЖУРНАЛ, сервер:</translation>
    </message>
</context>
<context>
    <name>SystemLogsArea</name>
    <message>
        <source>Interval Start </source>
        <translation>Начало интервала </translation>
    </message>
    <message>
        <source>Interval End </source>
        <translation>Конец интервала </translation>
    </message>
    <message>
        <source>Auto refresh</source>
        <translation>Автообновление</translation>
    </message>
    <message>
        <source>Pull new logs</source>
        <translation>Загрузить новые записи</translation>
    </message>
</context>
<context>
    <name>TableColumnsArea</name>
    <message>
        <source>Table columns</source>
        <translation>Столбцы таблиц</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Abonents</source>
        <translation>Абоненты</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Устройства</translation>
    </message>
    <message>
        <source>Selector</source>
        <translation>Селектор</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Выбрать все</translation>
    </message>
    <message>
        <source>Clear all</source>
        <translation>Очистить все</translation>
    </message>
</context>
<context>
    <name>TableXlsxExport</name>
    <message>
        <source>An export is still running.</source>
        <translation>Экспорт ещё выполняется.</translation>
    </message>
    <message>
        <source>The export could not be started.</source>
        <translation>Не удалось начать экспорт.</translation>
    </message>
    <message>
        <source>The export failed.</source>
        <translation>Экспорт не удался.</translation>
    </message>
    <message>
        <source>Exporting into .xlsx file...</source>
        <translation>Экспорт в файл .xlsx...</translation>
    </message>
    <message>
        <source>Export into .xlsx file</source>
        <translation>Экспорт в файл .xlsx</translation>
    </message>
    <message>
        <source>Exporting into .csv file...</source>
        <translation>Экспорт в файл .csv...</translation>
    </message>
    <message>
        <source>Export into .csv file</source>
        <translation>Экспорт в файл .csv</translation>
    </message>
</context>
<context>
    <name>TestsArea</name>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Device not connected</source>
        <translation>Устройство не подключено</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Generator dBFS</source>
        <translation>Генератора dBFS</translation>
    </message>
    <message>
        <source>Steps</source>
        <translation>Шагов</translation>
    </message>
    <message>
        <source>Not started</source>
        <translation>Не запущен</translation>
    </message>
    <message>
        <source>In process</source>
        <translation>Выполняется</translation>
    </message>
    <message>
        <source>In process from another administrator</source>
        <translation>Выполняется другим администратором</translation>
    </message>
    <message>
        <source>Test state: </source>
        <translation>Состояние проверки: </translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Остановить</translation>
    </message>
    <message>
        <source>Tests config</source>
        <translation>Настройки проверок</translation>
    </message>
    <message>
        <source>Check net errors amount</source>
        <translation>Проверять число сетевых ошибок</translation>
    </message>
    <message>
        <source>Parallel quality meters amount</source>
        <translation>Число параллельных измерителей качества</translation>
    </message>
    <message>
        <source>Sinus generator freq, Hz</source>
        <translation>Частота генератора синуса, Гц</translation>
    </message>
    <message>
        <source>Test restart amount</source>
        <translation>Число перезапусков проверки</translation>
    </message>
    <message>
        <source>Quality meter config    </source>
        <translation>Настройки измерителя качества    </translation>
    </message>
    <message>
        <source>Window size</source>
        <translation>Размер окна</translation>
    </message>
    <message>
        <source>Sample freq, KHz</source>
        <translation>Частота дискретизации, кГц</translation>
    </message>
    <message>
        <source>Window type</source>
        <translation>Тип окна</translation>
    </message>
    <message>
        <source>Async mode</source>
        <translation>Асинхронный режим</translation>
    </message>
    <message>
        <source>Force stop test on another admin</source>
        <translation>Принудительно остановить проверку другого администратора</translation>
    </message>
    <message>
        <source>Please confirm stopping test on another admin</source>
        <translation>Подтвердите остановку проверки другого администратора</translation>
    </message>
    <message>
        <source>Speaker check</source>
        <translation>Проверка динамика</translation>
    </message>
    <message>
        <source>Included microphone check</source>
        <translation>Проверка встроенного микрофона</translation>
    </message>
    <message>
        <source>Input microphone check XLR</source>
        <translation>Проверка микрофонного входа XLR</translation>
    </message>
    <message>
        <source>Input microphone check Jack</source>
        <translation>Проверка микрофонного входа Jack</translation>
    </message>
    <message>
        <source>Input microphone check additional XLR</source>
        <translation>Проверка дополнительного микрофонного входа XLR</translation>
    </message>
    <message>
        <source>Input microphone check additional Jack</source>
        <translation>Проверка дополнительного микрофонного входа Jack</translation>
    </message>
    <message>
        <source>Input headset microphone check</source>
        <translation>Проверка микрофонного входа гарнитуры</translation>
    </message>
    <message>
        <source>Output headset headphone check</source>
        <translation>Проверка выхода наушников гарнитуры</translation>
    </message>
    <message>
        <source>Line output check</source>
        <translation>Проверка линейного выхода</translation>
    </message>
    <message>
        <source>KP-404-line relay check</source>
        <translation>Проверка реле KP-404-line</translation>
    </message>
    <message>
        <source>THD+n KP-404-line check</source>
        <translation>Проверка THD+n KP-404-line</translation>
    </message>
    <message>
        <source>Frequency response KP-404-line check</source>
        <translation>Проверка АЧХ KP-404-line</translation>
    </message>
    <message>
        <source>KP-404-AES relay check</source>
        <translation>Проверка реле KP-404-AES</translation>
    </message>
    <message>
        <source>THD+n KP-404-AES check</source>
        <translation>Проверка THD+n KP-404-AES</translation>
    </message>
    <message>
        <source>THD+n KP-404-Dante check</source>
        <translation>Проверка THD+n KP-404-Dante</translation>
    </message>
    <message>
        <source>KP-404-DECT check</source>
        <translation>Проверка KP-404-DECT</translation>
    </message>
    <message>
        <source>THD+n check</source>
        <translation>Проверка THD+n</translation>
    </message>
    <message>
        <source>Preparation</source>
        <translation>Подготовка</translation>
    </message>
    <message>
        <source>Preparation error</source>
        <translation>Ошибка подготовки</translation>
    </message>
    <message>
        <source>In progress</source>
        <translation>Выполняется</translation>
    </message>
    <message>
        <source>Passed</source>
        <translation>Пройдено</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Запустить</translation>
    </message>
    <message>
        <source>Net err</source>
        <translation>Сет. ош.</translation>
    </message>
    <message>
        <source>Stubs</source>
        <translation>Заглушки</translation>
    </message>
    <message>
        <source>Relay</source>
        <translation>Реле</translation>
    </message>
    <message>
        <source>Thd+n, % &lt;</source>
        <translation>THD+n, % &lt;</translation>
    </message>
    <message>
        <source>&lt; Level, dBFS &lt;</source>
        <translation>&lt; Уровень, dBFS &lt;</translation>
    </message>
    <message>
        <source>Generator dBFS:</source>
        <translation>Генератор, dBFS:</translation>
    </message>
    <message>
        <source>Left abonent ID</source>
        <translation>ID левого абонента</translation>
    </message>
    <message>
        <source>Right abonent ID</source>
        <translation>ID правого абонента</translation>
    </message>
    <message>
        <source>GPIO check</source>
        <translation>Проверка GPIO</translation>
    </message>
    <message>
        <source>Checking GPIO</source>
        <translation>Проверка GPIO</translation>
    </message>
    <message>
        <source>GPI state</source>
        <translation>Состояние GPI</translation>
    </message>
    <message>
        <source>Lower tolerance</source>
        <translation>Нижний допуск</translation>
    </message>
    <message>
        <source>Upper tolerance</source>
        <translation>Верхний допуск</translation>
    </message>
    <message>
        <source>Freq low</source>
        <translation>Нижняя частота</translation>
    </message>
    <message>
        <source>, dB</source>
        <translation>, дБ</translation>
    </message>
    <message>
        <source>Ref freq</source>
        <translation>Опорная частота</translation>
    </message>
    <message>
        <source>, dBFS</source>
        <translation>, dBFS</translation>
    </message>
    <message>
        <source>Freq high</source>
        <translation>Верхняя частота</translation>
    </message>
    <message>
        <source>Pre-install abonent ID</source>
        <translation>ID предустановленного абонента</translation>
    </message>
</context>
<context>
    <name>TolVoder::Ui::AbonentSipProxySpecificObject</name>
    <message>
        <source>No space allowed</source>
        <translation>Пробелы запрещены</translation>
    </message>
    <message>
        <source>URI incorrect</source>
        <translation>Некорректный URI</translation>
    </message>
</context>
<context>
    <name>TolVoder::Ui::AttributeStore</name>
    <message>
        <source>Ignored custom attribute without ID or title: %1</source>
        <translation>Пропущен пользовательский атрибут без ID или названия: %1</translation>
    </message>
    <message>
        <source>Repeated custom attribute ID, the later definition kept: %1</source>
        <translation>Повторяющийся ID пользовательского атрибута, оставлено последнее определение: %1</translation>
    </message>
</context>
<context>
    <name>TolVoder::Ui::ControlListModel</name>
    <message>
        <source>Abonent %1 is already assigned to control cell %2</source>
        <translation>Абонент %1 уже назначен в ячейку управления %2</translation>
    </message>
    <message>
        <source>Abonent %1 is already assigned to control cells [</source>
        <translation>Абонент %1 уже назначен в ячейки управления [</translation>
    </message>
</context>
<context>
    <name>TolVoder::Ui::DeviceMetricsSource</name>
    <message>
        <source>Total receiver processing time (µs), network 1</source>
        <translation>Общее время обработки в приёмнике (мкс), сеть 1</translation>
    </message>
    <message>
        <source>Total receiver processing time (µs), network 2</source>
        <translation>Общее время обработки в приёмнике (мкс), сеть 2</translation>
    </message>
    <message>
        <source>Receiver packet waiting time (µs), network 1</source>
        <translation>Время ожидания пакета в приёмнике (мкс), сеть 1</translation>
    </message>
    <message>
        <source>Receiver packet waiting time (µs), network 2</source>
        <translation>Время ожидания пакета в приёмнике (мкс), сеть 2</translation>
    </message>
    <message>
        <source>%1, %2: %3</source>
        <translation>%1, %2: %3</translation>
    </message>
    <message>
        <source>Buffer size occupied (ms)</source>
        <translation>Заполнение буфера (мс)</translation>
    </message>
    <message>
        <source>max</source>
        <comment>DeviceMetricsSource</comment>
        <translation>макс.</translation>
    </message>
    <message>
        <source>Decoding time at sender</source>
        <translation>Время декодирования у отправителя</translation>
    </message>
    <message>
        <source>Total processing time at sender</source>
        <translation>Общее время обработки у отправителя</translation>
    </message>
    <message>
        <source>Waiting time in sender</source>
        <translation>Время ожидания у отправителя</translation>
    </message>
    <message>
        <source>Number of errors in RTP stream (synchronization failures)</source>
        <translation>Число ошибок в потоке RTP (сбои синхронизации)</translation>
    </message>
    <message>
        <source>Number of dropped packets in RTP stream</source>
        <translation>Число отброшенных пакетов в потоке RTP</translation>
    </message>
    <message>
        <source>Number of received packets, network 1</source>
        <translation>Число принятых пакетов, сеть 1</translation>
    </message>
    <message>
        <source>Number of received packets, network 2</source>
        <translation>Число принятых пакетов, сеть 2</translation>
    </message>
    <message>
        <source>Number of packets sent</source>
        <translation>Число отправленных пакетов</translation>
    </message>
    <message>
        <source>Received data size in bytes, network 1</source>
        <translation>Объём принятых данных, байт, сеть 1</translation>
    </message>
    <message>
        <source>Received data size in bytes, network 2</source>
        <translation>Объём принятых данных, байт, сеть 2</translation>
    </message>
    <message>
        <source>Receiver uptime (µs)</source>
        <translation>Время работы приёмника (мкс)</translation>
    </message>
    <message>
        <source>Size of sent data in bytes</source>
        <translation>Объём отправленных данных, байт</translation>
    </message>
    <message>
        <source>Sender uptime (µs)</source>
        <translation>Время работы отправителя (мкс)</translation>
    </message>
    <message>
        <source>kb/s</source>
        <translation>кбит/с</translation>
    </message>
</context>
<context>
    <name>TolVoder::Ui::IntercomDataManager</name>
    <message>
        <source>Id</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Connection In Lvl</source>
        <translation>Уровень входа соединения</translation>
    </message>
    <message>
        <source>Conn. In Lvl</source>
        <translation>Вх. соед.</translation>
    </message>
    <message>
        <source>Connection Out Lvl</source>
        <translation>Уровень выхода соединения</translation>
    </message>
    <message>
        <source>Conn. Out Lvl</source>
        <translation>Вых. соед.</translation>
    </message>
    <message>
        <source>Volume indicator</source>
        <translation>Индикатор громкости</translation>
    </message>
    <message>
        <source>Vol</source>
        <translation>Гр.</translation>
    </message>
    <message>
        <source>Vu text</source>
        <translation>Текст индикатора</translation>
    </message>
    <message>
        <source>Test Mode</source>
        <translation>Тестовый режим</translation>
    </message>
    <message>
        <source>Pfl type</source>
        <translation>Тип PFL</translation>
    </message>
    <message>
        <source>Specific icon</source>
        <translation>Значок</translation>
    </message>
    <message>
        <source>Work error</source>
        <translation>Ошибка работы</translation>
    </message>
    <message>
        <source>Work error description</source>
        <translation>Описание ошибки работы</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Комментарий</translation>
    </message>
    <message>
        <source>Abonent Controlled</source>
        <translation>Абонент под управлением</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Активирован</translation>
    </message>
    <message>
        <source>Noise Gate Enabled</source>
        <translation>Шумовой порог включён</translation>
    </message>
    <message>
        <source>Noise Gate Threshold</source>
        <translation>Уровень шумового порога</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>Идентификатор</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Noise Gate</source>
        <translation>Шумовой порог</translation>
    </message>
    <message>
        <source>RTP</source>
        <translation>RTP</translation>
    </message>
    <message>
        <source>Abonents count</source>
        <translation>Число абонентов</translation>
    </message>
    <message>
        <source>Abonents</source>
        <translation>Абоненты</translation>
    </message>
    <message>
        <source>Device enabled</source>
        <translation>Устройство активировано</translation>
    </message>
    <message>
        <source>Device type</source>
        <translation>Тип устройства</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Software ver.</source>
        <translation>Версия ПО</translation>
    </message>
    <message>
        <source>Firmware ver.</source>
        <translation>Версия прошивки</translation>
    </message>
    <message>
        <source>Front panel ver.</source>
        <translation>Версия передней панели</translation>
    </message>
    <message>
        <source>FP ver.</source>
        <translation>Версия ПП</translation>
    </message>
    <message>
        <source>Custom buffer</source>
        <translation>Свой буфер</translation>
    </message>
    <message>
        <source>Buffer</source>
        <translation>Буфер</translation>
    </message>
    <message>
        <source>Device always has one abonent</source>
        <translation>У устройства всегда один абонент</translation>
    </message>
    <message>
        <source>Connection state</source>
        <translation>Состояние подключения</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Подключение</translation>
    </message>
    <message>
        <source>Connection A1</source>
        <translation>Подключение A1</translation>
    </message>
    <message>
        <source>Connection A2</source>
        <translation>Подключение A2</translation>
    </message>
    <message>
        <source>Connection B1</source>
        <translation>Подключение B1</translation>
    </message>
    <message>
        <source>Connection B2</source>
        <translation>Подключение B2</translation>
    </message>
    <message>
        <source>RTP Port</source>
        <translation>Порт RTP</translation>
    </message>
    <message>
        <source>MAC-address (Net 1)</source>
        <translation>MAC-адрес (сеть 1)</translation>
    </message>
    <message>
        <source>MAC-address (Net 2)</source>
        <translation>MAC-адрес (сеть 2)</translation>
    </message>
    <message>
        <source>Active page</source>
        <translation>Активная страница</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Стр.</translation>
    </message>
    <message>
        <source>Screensaver</source>
        <translation>Заставка</translation>
    </message>
    <message>
        <source>Forced screensaver</source>
        <translation>Принудительная заставка</translation>
    </message>
    <message>
        <source>Headset</source>
        <translation>Гарнитура</translation>
    </message>
    <message>
        <source>Missed call</source>
        <translation>Пропущенный вызов</translation>
    </message>
    <message>
        <source>Allow headset switch</source>
        <translation>Переключение гарнитуры</translation>
    </message>
    <message>
        <source>Speaker volume</source>
        <translation>Громкость динамика</translation>
    </message>
    <message>
        <source>Microphone sensitivity</source>
        <translation>Чувствительность микрофона</translation>
    </message>
    <message>
        <source>In</source>
        <translation>Вх.</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Вых.</translation>
    </message>
    <message>
        <source>Abonent enabled</source>
        <translation>Абонент активирован</translation>
    </message>
    <message>
        <source>Abonent channel screens per page</source>
        <translation>Экранов каналов абонента на странице</translation>
    </message>
    <message>
        <source>Auto mute</source>
        <translation>Автозаглушение</translation>
    </message>
    <message>
        <source>Matrix group</source>
        <translation>Группа матрицы</translation>
    </message>
    <message>
        <source>MTX group</source>
        <translation>Гр. МТХ</translation>
    </message>
    <message>
        <source>Input level</source>
        <translation>Входной уровень</translation>
    </message>
    <message>
        <source>Slot type</source>
        <translation>Тип слота</translation>
    </message>
    <message>
        <source>Slot name</source>
        <translation>Имя слота</translation>
    </message>
    <message>
        <source>Free slot type</source>
        <translation>Тип свободного слота</translation>
    </message>
    <message>
        <source>Group Description</source>
        <translation>Описание группы</translation>
    </message>
    <message>
        <source>Icom connection type</source>
        <translation>Тип соединения</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Subtype</source>
        <translation>Подтип</translation>
    </message>
    <message>
        <source>RM Name</source>
        <translation>Имя RM</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>Заблокировано</translation>
    </message>
    <message>
        <source>Opposite title</source>
        <translation>Название партнёра</translation>
    </message>
    <message>
        <source>Abonent state</source>
        <translation>Состояние абонента</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Сост.</translation>
    </message>
    <message>
        <source>Partner state</source>
        <translation>Состояние партнёра</translation>
    </message>
    <message>
        <source>Partner</source>
        <translation>Партнёр</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>Роль</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>Speak</source>
        <translation>Речь</translation>
    </message>
    <message>
        <source>Switch state</source>
        <translation>Переключение</translation>
    </message>
    <message>
        <source>Tap</source>
        <translation>Подслушка</translation>
    </message>
    <message>
        <source>In gain</source>
        <translation>Усиление входа</translation>
    </message>
    <message>
        <source>Out gain</source>
        <translation>Усиление выхода</translation>
    </message>
    <message>
        <source>Diagnostic state</source>
        <translation>Состояние диагностики</translation>
    </message>
    <message>
        <source>Diag.</source>
        <translation>Диагн.</translation>
    </message>
    <message>
        <source>Device id is not supported in automation: %1</source>
        <translation>Идентификатор устройства не поддерживается в автоматизации: %1</translation>
    </message>
    <message>
        <source>Abonent id is not supported in automation: %1</source>
        <translation>Идентификатор абонента не поддерживается в автоматизации: %1</translation>
    </message>
    <message>
        <source>Ignoring device with unrecognized type: %1</source>
        <translation>Устройство неизвестного типа пропущено: %1</translation>
    </message>
    <message>
        <source>Created device already exists, ignoring: %1</source>
        <translation>Созданное устройство уже существует, пропущено: %1</translation>
    </message>
    <message>
        <source>Abonent ID %1 linked by trunk abonent ID %2 not found</source>
        <translation>Абонент %1, связанный с абонентом транка %2, не найден</translation>
    </message>
    <message>
        <source>Data inconsistency detected: %1. Data model reconstruction initiated.</source>
        <translation>Обнаружено рассогласование данных: %1. Начато перестроение модели данных.</translation>
    </message>
    <message>
        <source>Data inconsistency detected: links between partner %1 and %2 are out of sync</source>
        <translation>Обнаружено рассогласование данных: связи между партнёрами %1 и %2 не совпадают</translation>
    </message>
    <message>
        <source>Invalid automation id: %1</source>
        <translation>Некорректный ID автоматизации: %1</translation>
    </message>
    <message>
        <source>, title: %1</source>
        <translation>, название: %1</translation>
    </message>
    <message>
        <source>, connection id: %1</source>
        <translation>, ID соединения: %1</translation>
    </message>
    <message>
        <source>Created connection already exists, ignoring: %1</source>
        <translation>Созданное соединение уже существует, пропущено: %1</translation>
    </message>
    <message>
        <source>Unknown connection deleted, ignoring: %1</source>
        <translation>Удалено неизвестное соединение, пропущено: %1</translation>
    </message>
    <message>
        <source>Unknown connection changed, ignoring: %1</source>
        <translation>Изменено неизвестное соединение, пропущено: %1</translation>
    </message>
    <message>
        <source>Unknown device changed, ignoring: %1</source>
        <translation>Изменено неизвестное устройство, пропущено: %1</translation>
    </message>
    <message>
        <source>Device %1 type changed from %2 to %3</source>
        <translation>Тип устройства %1 изменён с %2 на %3</translation>
    </message>
    <message>
        <source>Unknown device deleted, ignoring: %1</source>
        <translation>Удалено неизвестное устройство, пропущено: %1</translation>
    </message>
    <message>
        <source>Internal model error: device %1 index is greater than devices count</source>
        <translation>Внутренняя ошибка модели: индекс устройства %1 больше числа устройств</translation>
    </message>
    <message>
        <source>Deleted device has connections: %1</source>
        <translation>У удалённого устройства есть соединения: %1</translation>
    </message>
    <message>
        <source>Abonents added to unknown device, ignoring: %1</source>
        <translation>Абоненты добавлены в неизвестное устройство, пропущено: %1</translation>
    </message>
    <message>
        <source>Invalid abonent id: %1</source>
        <translation>Некорректный ID абонента: %1</translation>
    </message>
    <message>
        <source>Abonents removed from unknown device, ignoring: %1</source>
        <translation>Абоненты удалены из неизвестного устройства, пропущено: %1</translation>
    </message>
    <message>
        <source>Abonent %1 is not found in index</source>
        <translation>Абонент %1 не найден в индексе</translation>
    </message>
    <message>
        <source>Device %1 is not parent for abonent %2</source>
        <translation>Устройство %1 не является родителем абонента %2</translation>
    </message>
    <message>
        <source>Device %1 abonent %2 parent list index (%3) is more than abonents count (%4)</source>
        <translation>Индекс абонента %2 в устройстве %1 (%3) больше числа абонентов (%4)</translation>
    </message>
    <message>
        <source>Unknown abonent changed, ignoring: %1</source>
        <translation>Изменён неизвестный абонент, пропущено: %1</translation>
    </message>
    <message>
        <source>Abonent %1 DECT type changed from %2 to %3</source>
        <translation>Тип DECT абонента %1 изменён с %2 на %3</translation>
    </message>
    <message>
        <source>Abonent %1 DECT control type changed from %2 to %3</source>
        <translation>Тип контроллера DECT абонента %1 изменён с %2 на %3</translation>
    </message>
    <message>
        <source>Ignoring device %1 wrong I/O layout</source>
        <translation>Неверная раскладка входов/выходов устройства %1 пропущена</translation>
    </message>
    <message>
        <source>The value entered for %1 is not valid and was not sent</source>
        <translation>Значение, введённое для %1, некорректно и не отправлено</translation>
    </message>
    <message>
        <source>Unknown device gpi created, ignoring: %1</source>
        <translation>Создан GPI неизвестного устройства, пропущено: %1</translation>
    </message>
    <message>
        <source>Unknown device gpi changed, ignoring: %1</source>
        <translation>Изменён GPI неизвестного устройства, пропущено: %1</translation>
    </message>
    <message>
        <source>Unknown device gpi deleted, ignoring: %1</source>
        <translation>Удалён GPI неизвестного устройства, пропущено: %1</translation>
    </message>
    <message>
        <source>Unknown device gpo created, ignoring: %1</source>
        <translation>Создан GPO неизвестного устройства, пропущено: %1</translation>
    </message>
    <message>
        <source>Unknown device gpo changed, ignoring: %1</source>
        <translation>Изменён GPO неизвестного устройства, пропущено: %1</translation>
    </message>
    <message>
        <source>Unknown device gpo deleted, ignoring: %1</source>
        <translation>Удалён GPO неизвестного устройства, пропущено: %1</translation>
    </message>
    <message>
        <source>Wrong reference from abonent (%1) to layout (%2) button (%3)</source>
        <translation>Неверная ссылка абонента (%1) на кнопку (%3) раскладки (%2)</translation>
    </message>
    <message>
        <source>Matrix layout (%1) button (%2) has existing reference to slot (%3)</source>
        <translation>Кнопка (%2) раскладки матрицы (%1) уже ссылается на слот (%3)</translation>
    </message>
    <message>
        <source>Send mail</source>
        <translation>Отправить письмо</translation>
    </message>
    <message>
        <source>LAN1</source>
        <translation>LAN1</translation>
    </message>
    <message>
        <source>LAN2</source>
        <translation>LAN2</translation>
    </message>
    <message>
        <source>A1</source>
        <translation>A1</translation>
    </message>
    <message>
        <source>A2</source>
        <translation>A2</translation>
    </message>
    <message>
        <source>B1</source>
        <translation>B1</translation>
    </message>
    <message>
        <source>B2</source>
        <translation>B2</translation>
    </message>
    <message>
        <source>Lack of free services with type: %1; active devices: %2; assigned providers: %3; total providers: %4; pending requests: %5; total requests: %6;</source>
        <translation>Нет свободных служб типа: %1; активных устройств: %2; назначенных поставщиков: %3; всего поставщиков: %4; ожидающих запросов: %5; всего запросов: %6;</translation>
    </message>
    <message>
        <source>the server&apos;s notifications could not be read</source>
        <translation>не удалось прочитать уведомления сервера</translation>
    </message>
    <message>
        <source>The changes of %1 were not applied: %2</source>
        <translation>Изменения %1 не применены: %2</translation>
    </message>
    <message>
        <source>The changes of %1 were not applied: %2. They are kept: apply them again.</source>
        <translation>Изменения %1 не применены: %2. Они сохранены: примените их ещё раз.</translation>
    </message>
</context>
<context>
    <name>TolVoder::Ui::LogTableModel</name>
    <message numerus="yes">
        <source>%n entries of the answer could not be read and were left out</source>
        <translation>
            <numerusform>%n запись ответа не удалось прочитать, она пропущена</numerusform>
            <numerusform>%n записи ответа не удалось прочитать, они пропущены</numerusform>
            <numerusform>%n записей ответа не удалось прочитать, они пропущены</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TolVoder::Ui::MatrixButtonsTableModel</name>
    <message>
        <source>%1 – slot %2 is unavailable due to multiple connections</source>
        <translation>%1 – слот %2 недоступен: несколько соединений</translation>
    </message>
    <message>
        <source>%1 – slot %2 is unavailable due to having non-operator intercom connection</source>
        <translation>%1 – слот %2 недоступен: есть соединение не оператора</translation>
    </message>
    <message>
        <source>%1 – CONNECTION PARTNER: %2</source>
        <translation>%1 – ПАРТНЁР СОЕДИНЕНИЯ: %2</translation>
    </message>
    <message>
        <source>%1 – CONNECTION GROUP: REPLICATION: %2</source>
        <translation>%1 – ГРУППА СОЕДИНЕНИЯ: РЕПЛИКАЦИЯ: %2</translation>
    </message>
    <message>
        <source>%1 – CONNECTION GROUP: CONFERENCE: %2</source>
        <translation>%1 – ГРУППА СОЕДИНЕНИЯ: КОНФЕРЕНЦИЯ: %2</translation>
    </message>
</context>
<context>
    <name>TolVoder::Ui::MatrixStore</name>
    <message>
        <source>Created matrix group already exists, ignoring: %1</source>
        <translation>Созданная группа матрицы уже существует, пропущено: %1</translation>
    </message>
    <message>
        <source>Unknown matrix group changed, ignoring: %1</source>
        <translation>Изменена неизвестная группа матрицы, пропущено: %1</translation>
    </message>
    <message>
        <source>Unknown matrix group deleted, ignoring: %1</source>
        <translation>Удалена неизвестная группа матрицы, пропущено: %1</translation>
    </message>
    <message>
        <source>Internal model error: matrix group %1 index is greater than groups count</source>
        <translation>Внутренняя ошибка модели: индекс группы матрицы %1 больше числа групп</translation>
    </message>
    <message>
        <source>Ignored duplicate layout ID: %1</source>
        <translation>Повторный ID раскладки пропущен: %1</translation>
    </message>
    <message>
        <source>Cannot find abonent for matrix layout button: %1</source>
        <translation>Не найден абонент для кнопки раскладки матрицы: %1</translation>
    </message>
    <message>
        <source>Unknown layout changed, ignoring: %1</source>
        <translation>Изменена неизвестная раскладка, пропущено: %1</translation>
    </message>
    <message>
        <source>Unknown matrix layout deleted, ignoring: %1</source>
        <translation>Удалена неизвестная раскладка матрицы, пропущено: %1</translation>
    </message>
    <message>
        <source>Internal model error: matrix layout %1 index is greater than layouts count</source>
        <translation>Внутренняя ошибка модели: индекс раскладки матрицы %1 больше числа раскладок</translation>
    </message>
</context>
<context>
    <name>TolVoder::Ui::MetricsModel</name>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Avg</source>
        <translation>Сред.</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Мин.</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Макс.</translation>
    </message>
    <message>
        <source>Steps</source>
        <translation>Шагов</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
</context>
<context>
    <name>TolVoder::Ui::QmlBridge</name>
    <message>
        <source>Authentication error</source>
        <translation>Ошибка аутентификации</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>compiled against: %1, run-time: %2</source>
        <translation>собрано с: %1, выполняется с: %2</translation>
    </message>
    <message>
        <source>Error loading devices list</source>
        <translation>Ошибка загрузки списка устройств</translation>
    </message>
    <message>
        <source>Error loading custom attributes config</source>
        <translation>Ошибка загрузки пользовательских атрибутов</translation>
    </message>
    <message>
        <source>Error loading mixer config</source>
        <translation>Ошибка загрузки настроек микшера</translation>
    </message>
    <message>
        <source>Error loading server intercom config</source>
        <translation>Ошибка загрузки настроек интеркома сервера</translation>
    </message>
    <message>
        <source>Error loading dect config</source>
        <translation>Ошибка загрузки настроек DECT</translation>
    </message>
    <message>
        <source>Connection to the servers lost</source>
        <translation>Связь с серверами потеряна</translation>
    </message>
</context>
<context>
    <name>TolVoder::Ui::RemoteKp4xxModel</name>
    <message>
        <source>Device %1 is already assigned to control %2</source>
        <translation>Устройство %1 уже назначено в управление %2</translation>
    </message>
</context>
<context>
    <name>TolVoder::Ui::ServerConnectionsListModel</name>
    <message>
        <source>Connection profile &quot;%1&quot; could not be stored</source>
        <translation>Не удалось сохранить профиль подключения &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>TolVoder::Ui::ServerMetricsSource</name>
    <message>
        <source>Number of streams per mixer, total streams: </source>
        <translation>Число потоков на микшер, всего потоков: </translation>
    </message>
    <message>
        <source>Number of devices per 1 stream</source>
        <translation>Число устройств на 1 поток</translation>
    </message>
    <message>
        <source>Total mixing cycle time (µs)</source>
        <translation>Общее время цикла микширования (мкс)</translation>
    </message>
    <message>
        <source>Connection table rebuild time (µs)</source>
        <translation>Время перестроения таблицы соединений (мкс)</translation>
    </message>
    <message>
        <source>Round-trip time with audio processing (µs)</source>
        <translation>Приём-передача с обработкой аудио (мкс)</translation>
    </message>
    <message>
        <source>Mixing time (µs)</source>
        <translation>Время микширования (мкс)</translation>
    </message>
    <message>
        <source>Time to clear input buffers (µs)</source>
        <translation>Время очистки входных буферов (мкс)</translation>
    </message>
    <message>
        <source>Time to clear output buffers (µs)</source>
        <translation>Время очистки выходных буферов (мкс)</translation>
    </message>
    <message>
        <source>Downtime (µs)</source>
        <translation>Время простоя (мкс)</translation>
    </message>
    <message>
        <source>Number of mixer connections</source>
        <translation>Число соединений микшера</translation>
    </message>
    <message>
        <source>Number of synchronization errors in the mixer</source>
        <translation>Число ошибок синхронизации в микшере</translation>
    </message>
    <message>
        <source>CPU load</source>
        <translation>Загрузка процессора</translation>
    </message>
    <message>
        <source>Avg</source>
        <translation>Сред.</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Макс.</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Мин.</translation>
    </message>
    <message>
        <source>Event queue</source>
        <translation>Очередь событий</translation>
    </message>
    <message>
        <source>event processing duration</source>
        <translation>длительность обработки события</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>мс</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Загрузка</translation>
    </message>
    <message>
        <source>Events count</source>
        <translation>Количество событий</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Память</translation>
    </message>
    <message>
        <source>KB</source>
        <translation>КБ</translation>
    </message>
    <message>
        <source>Private</source>
        <translation>Приватная</translation>
    </message>
    <message>
        <source>Shared</source>
        <translation>Разделяемая</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Общая</translation>
    </message>
</context>
<context>
    <name>TolVoder::Ui::SinusDetectorModel</name>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Сост.</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Вкл</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Board type</source>
        <translation>Тип платы</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Ошибки</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Жур.</translation>
    </message>
    <message>
        <source>Gen</source>
        <translation>Ген.</translation>
    </message>
</context>
<context>
    <name>TolVoder::Ui::SipTransportsObject</name>
    <message>
        <source>Not initialized</source>
        <translation>Не инициализирован</translation>
    </message>
</context>
<context>
    <name>TreeColumnsMenu</name>
    <message>
        <source>Change columns...</source>
        <translation>Изменить столбцы...</translation>
    </message>
    <message>
        <source>Hide column</source>
        <translation>Скрыть столбец</translation>
    </message>
    <message>
        <source>Show channel slots</source>
        <translation>Показывать слоты каналов</translation>
    </message>
    <message>
        <source>Occupied</source>
        <translation>Занятые</translation>
    </message>
    <message>
        <source>No empty page</source>
        <translation>Без пустых страниц</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>Export of reports</source>
        <translation>Экспорт отчётов</translation>
    </message>
    <message>
        <source>Devices ...</source>
        <translation>Устройства ...</translation>
    </message>
    <message>
        <source>Abonents ...</source>
        <translation>Абоненты ...</translation>
    </message>
    <message>
        <source>Slots ...</source>
        <translation>Слоты ...</translation>
    </message>
    <message>
        <source>Export displayed devices ...</source>
        <translation>Экспорт отображаемых устройств ...</translation>
    </message>
</context>
<context>
    <name>TrunkCommonProperties</name>
    <message>
        <source>Common</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Активирован</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>Идентификатор</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Каналы</translation>
    </message>
    <message>
        <source>Operation Mode</source>
        <translation>Режим работы</translation>
    </message>
</context>
<context>
    <name>TrunkConfirmationDialog</name>
    <message>
        <source>Delete trunk</source>
        <translation>Удаление транка</translation>
    </message>
    <message>
        <source>Please confirm deleting trunk ID: </source>
        <translation>Подтвердите удаление транка с ID: </translation>
    </message>
</context>
<context>
    <name>TrunkPropertiesArea</name>
    <message>
        <source>Self</source>
        <translation>Свой</translation>
    </message>
    <message>
        <source>Partner</source>
        <translation>Партнёр</translation>
    </message>
</context>
<context>
    <name>TrunkSelfProperties</name>
    <message>
        <source>Trunk</source>
        <translation>Транк</translation>
    </message>
    <message>
        <source>Server A</source>
        <translation>Сервер A</translation>
    </message>
    <message>
        <source>Server B</source>
        <translation>Сервер B</translation>
    </message>
    <message>
        <source>IP 1</source>
        <translation>IP 1</translation>
    </message>
    <message>
        <source>IP 2</source>
        <translation>IP 2</translation>
    </message>
</context>
<context>
    <name>TrunkSideDataArea</name>
    <message>
        <source>Secure TCP</source>
        <translation>Защищённый TCP</translation>
    </message>
    <message>
        <source>Server A</source>
        <translation>Сервер A</translation>
    </message>
    <message>
        <source>Server B</source>
        <translation>Сервер B</translation>
    </message>
    <message>
        <source>IP 1</source>
        <translation>IP 1</translation>
    </message>
    <message>
        <source>IP 2</source>
        <translation>IP 2</translation>
    </message>
    <message>
        <source>TCP port</source>
        <translation>Порт TCP</translation>
    </message>
</context>
<context>
    <name>TrunksModel</name>
    <message>
        <source>Activity</source>
        <translation>Активность</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Комментарий</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Каналы</translation>
    </message>
    <message>
        <source>Operation Mode</source>
        <translation>Режим работы</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Активен</translation>
    </message>
    <message>
        <source>Not Active</source>
        <translation>Неактивен</translation>
    </message>
    <message>
        <source>Created trunk already exists, ignoring: %1</source>
        <translation>Созданный транк уже существует, пропущено: %1</translation>
    </message>
    <message>
        <source>Unknown trunk changed, ignoring: %1</source>
        <translation>Изменён неизвестный транк, пропущено: %1</translation>
    </message>
    <message>
        <source>Unknown trunk deleted, ignoring: %1</source>
        <translation>Удалён неизвестный транк, пропущено: %1</translation>
    </message>
</context>
<context>
    <name>TrunksTabArea</name>
    <message>
        <source>A trunk with the ID &quot;%1&quot; already exists.</source>
        <translation>Транк с ID &quot;%1&quot; уже существует.</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Trunk properties</source>
        <translation>Свойства транка</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Go to trunk device</source>
        <translation>Перейти к устройству транка</translation>
    </message>
</context>
<context>
    <name>UserForm</name>
    <message>
        <source>Connections</source>
        <translation>Соединения</translation>
    </message>
    <message>
        <source>Abonents</source>
        <translation>Абоненты</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Группы</translation>
    </message>
    <message>
        <source>Autogroups</source>
        <translation>Автогруппы</translation>
    </message>
    <message>
        <source>Selector groups</source>
        <translation>Группы селектора</translation>
    </message>
    <message>
        <source>Selector devices</source>
        <translation>Устройства селектора</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Свойства</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Устройства</translation>
    </message>
    <message>
        <source>I/O Layout</source>
        <translation>Раскладка входов/выходов</translation>
    </message>
    <message>
        <source>Trunks</source>
        <translation>Транки</translation>
    </message>
    <message>
        <source>Automation</source>
        <translation>Автоматизация</translation>
    </message>
    <message>
        <source>GPIO</source>
        <translation>GPIO</translation>
    </message>
    <message>
        <source>State machines</source>
        <translation>Автоматы</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>Журналирование</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Статистика</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Действия</translation>
    </message>
    <message>
        <source>Audit</source>
        <translation>Аудит</translation>
    </message>
    <message>
        <source>Audio processing</source>
        <translation>Обработка звука</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Оператор</translation>
    </message>
    <message>
        <source>Layouts</source>
        <translation>Раскладки</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Серверы</translation>
    </message>
    <message>
        <source>Servers state</source>
        <translation>Состояние серверов</translation>
    </message>
    <message>
        <source>Servers statistics</source>
        <translation>Статистика серверов</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Administration</source>
        <translation>Администрирование</translation>
    </message>
    <message>
        <source>Complex parameters</source>
        <translation>Сложные параметры</translation>
    </message>
    <message>
        <source>Connection profiles</source>
        <translation>Профили подключения</translation>
    </message>
    <message>
        <source>Mail servers</source>
        <translation>Почтовые серверы</translation>
    </message>
    <message>
        <source>Table columns</source>
        <translation>Столбцы таблиц</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Сочетания клавиш</translation>
    </message>
    <message>
        <source>Custom attributes</source>
        <translation>Пользовательские атрибуты</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Change...</source>
        <translation>Изменить...</translation>
    </message>
    <message>
        <source>Literal hiding mode is enabled!</source>
        <translation>Включён режим скрытия символов!</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>Роль</translation>
    </message>
    <message>
        <source>Visible tabs</source>
        <translation>Видимые вкладки</translation>
    </message>
    <message>
        <source>Free assignment</source>
        <translation>Свободное назначение</translation>
    </message>
</context>
<context>
    <name>UsersArea</name>
    <message>
        <source>Users</source>
        <translation>Пользователи</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Разблокировать</translation>
    </message>
    <message>
        <source>Edit user</source>
        <translation>Изменение пользователя</translation>
    </message>
    <message>
        <source>Create user</source>
        <translation>Создание пользователя</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Delete user</source>
        <translation>Удаление пользователя</translation>
    </message>
    <message>
        <source>Please confirm deleting user %1</source>
        <translation>Подтвердите удаление пользователя %1</translation>
    </message>
</context>
<context>
    <name>UsersModel</name>
    <message>
        <source>Id</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>Роль</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>Заблокировано</translation>
    </message>
    <message>
        <source>Block reason</source>
        <translation>Причина блокировки</translation>
    </message>
    <message>
        <source>Password expiration time</source>
        <translation>Срок действия пароля</translation>
    </message>
    <message>
        <source>Unknown user deleted, ignoring: %1</source>
        <translation>Удалён неизвестный пользователь, пропущено: %1</translation>
    </message>
    <message>
        <source>blocked</source>
        <translation>заблокирован</translation>
    </message>
    <message>
        <source>unblocked</source>
        <translation>не заблокирован</translation>
    </message>
</context>
<context>
    <name>VolumeLevelsControlVerticalCompact</name>
    <message>
        <source>In:</source>
        <translation>Вход:</translation>
    </message>
    <message>
        <source>Out:</source>
        <translation>Выход:</translation>
    </message>
</context>
<context>
    <name>VolumeLevelsControlVerticalDefault</name>
    <message>
        <source>In:</source>
        <translation>Вход:</translation>
    </message>
    <message>
        <source>dB</source>
        <translation>дБ</translation>
    </message>
    <message>
        <source>Out:</source>
        <translation>Выход:</translation>
    </message>
    <message>
        <source>Tone#1</source>
        <translation>Тон №1</translation>
    </message>
    <message>
        <source>Tone#2</source>
        <translation>Тон №2</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Петля</translation>
    </message>
    <message>
        <source>Loop back</source>
        <translation>Обратная петля</translation>
    </message>
    <message>
        <source>Listen</source>
        <translation>Слушать</translation>
    </message>
    <message>
        <source>Speak</source>
        <translation>Говорить</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
</context>
<context>
    <name>VolumeLevelsControlVerticalExtended</name>
    <message>
        <source>In:</source>
        <translation>Вход:</translation>
    </message>
    <message>
        <source>Out:</source>
        <translation>Выход:</translation>
    </message>
    <message>
        <source>dB</source>
        <translation>дБ</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>AB</source>
        <translation>АБ</translation>
    </message>
    <message>
        <source>SRV</source>
        <translation>СРВ</translation>
    </message>
</context>
<context>
    <name>XlsxFileDialog</name>
    <message>
        <source>Export into .xlsx file</source>
        <translation>Экспорт в файл .xlsx</translation>
    </message>
    <message>
        <source>Export all records to xlsx file</source>
        <translation>Экспорт всех записей в файл xlsx</translation>
    </message>
    <message>
        <source>Microsoft Excel Open Xml Spreadsheet (*.xlsx)</source>
        <translation>Электронная таблица Microsoft Excel Open XML (*.xlsx)</translation>
    </message>
</context>
</TS>
