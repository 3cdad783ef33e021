<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>LoginPasswordDialogWindow</name>
    <message>
        <source>The new password is the same as the old one!</source>
        <translation>Новый пароль совпадает со старым!</translation>
    </message>
    <message>
        <source>Passwords do not match!</source>
        <translation>Пароли не совпадают!</translation>
    </message>
    <message>
        <source>Literal hiding mode is enabled!</source>
        <translation>Включён режим скрытия символов!</translation>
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
        <source>Old password</source>
        <translation>Старый пароль</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Новый пароль</translation>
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
        <source>Confirm new password</source>
        <translation>Подтвердите новый пароль</translation>
    </message>
</context>
<context>
    <name>QtCommon::UiDebugLogger</name>
    <message>
        <source>The debug-log settings could not be saved: %1</source>
        <translation>Не удалось сохранить настройки отладочного журнала: %1</translation>
    </message>
</context>
<context>
    <name>ScreenCanvas</name>
    <message>
        <source> Copy slot</source>
        <translation> Копировать слот</translation>
    </message>
</context>
<context>
    <name>TolvaneCommon::Ui::EnumConvert</name>
    <message>
        <source>Not configured</source>
        <translation>Не настроен</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Не подключен</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Подключен</translation>
    </message>
    <message>
        <source>Roaming</source>
        <translation>Роуминг</translation>
    </message>
    <message>
        <source>Direct</source>
        <translation>Прямой</translation>
    </message>
    <message>
        <source>Abonent</source>
        <translation>Абонент</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Группа</translation>
    </message>
    <message>
        <source>Regular</source>
        <translation>Обычная</translation>
    </message>
    <message>
        <source>Enforced</source>
        <translation>Принудительная</translation>
    </message>
    <message>
        <source>PreAssigned</source>
        <translation>Назначенная</translation>
    </message>
    <message>
        <source>Undefined</source>
        <translation>Не определено</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выключено</translation>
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
    <message>
        <source>Tap</source>
        <translation>Подслушка</translation>
    </message>
    <message>
        <source>Talk</source>
        <translation>Говорить</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <comment>Not connected</comment>
        <translation>Не подключен</translation>
    </message>
    <message>
        <source>With control</source>
        <translation>С управлением</translation>
    </message>
    <message>
        <source>Without control</source>
        <translation>Без управления</translation>
    </message>
    <message>
        <source>with Tap</source>
        <translation>с подслушкой</translation>
    </message>
    <message>
        <source>Mutable</source>
        <translation>Отключаемые</translation>
    </message>
    <message>
        <source>Mutable with Tap</source>
        <translation>Отключаемые с подслушкой</translation>
    </message>
    <message>
        <source>Forced</source>
        <translation>Принудительные</translation>
    </message>
    <message>
        <source>Telephone Hybrid</source>
        <translation>Телефонный гибрид</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Микрофон</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Отключено</translation>
    </message>
    <message>
        <source>Off-Speak</source>
        <translation>Выкл-Говорить</translation>
    </message>
    <message>
        <source>Off-Dialog</source>
        <translation>Выкл-Диалог</translation>
    </message>
    <message>
        <source>Listen-Speak</source>
        <translation>Слушать-Говорить</translation>
    </message>
    <message>
        <source>Listen-Dialog</source>
        <translation>Слушать-Диалог</translation>
    </message>
    <message>
        <source>Tap-Speak</source>
        <translation>Подслушка-Говорить</translation>
    </message>
    <message>
        <source>Tap-Dialog</source>
        <translation>Подслушка-Диалог</translation>
    </message>
    <message>
        <source>Permanent</source>
        <translation>Постоянный</translation>
    </message>
    <message>
        <source>Temporary</source>
        <translation>Временный</translation>
    </message>
    <message>
        <source>Invisible</source>
        <translation>Невидимый</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>Click</source>
        <translation>Нажатие</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Удержание</translation>
    </message>
    <message>
        <source>Cycle</source>
        <translation>Цикл</translation>
    </message>
    <message>
        <source>Partner Connection</source>
        <translation>Партнёрское соединение</translation>
    </message>
    <message>
        <source>Voder</source>
        <translation>Матрица</translation>
    </message>
    <message>
        <source>Intercom</source>
        <translation>Интерком</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Registration error</source>
        <translation>Ошибка регистрации</translation>
    </message>
    <message>
        <source>Online</source>
        <translation>В сети</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Подключение</translation>
    </message>
    <message>
        <source>Conversation</source>
        <translation>Разговор</translation>
    </message>
    <message>
        <source>Inactive</source>
        <translation>Неактивен</translation>
    </message>
    <message>
        <source>Standby</source>
        <translation>Резерв</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Активен</translation>
    </message>
    <message>
        <source>ConnectSent</source>
        <translation>Запрос отправлен</translation>
    </message>
    <message>
        <source>WaitConnect</source>
        <translation>Ожидание подключения</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>Отклонить</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Трубка</translation>
    </message>
    <message>
        <source>Router</source>
        <translation>Маршрутизатор</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Mono In/Out</source>
        <translation>Моно вход/выход</translation>
    </message>
    <message>
        <source>Mono In</source>
        <translation>Моно вход</translation>
    </message>
    <message>
        <source>Mono Out</source>
        <translation>Моно выход</translation>
    </message>
    <message>
        <source>Stereo In/Out</source>
        <translation>Стерео вход/выход</translation>
    </message>
    <message>
        <source>Stereo In</source>
        <translation>Стерео вход</translation>
    </message>
    <message>
        <source>Stereo Out</source>
        <translation>Стерео выход</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Английский</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Русский</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Низкий</translation>
    </message>
    <message>
        <source>Moderate</source>
        <translation>Средний</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Высокий</translation>
    </message>
    <message>
        <source>VeryHigh</source>
        <translation>Очень высокий</translation>
    </message>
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
    <message>
        <source>Operator</source>
        <translation>Оператор</translation>
    </message>
    <message>
        <source>Coordinator</source>
        <translation>Координатор</translation>
    </message>
    <message>
        <source>Administrator</source>
        <translation>Администратор</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Сдвиг</translation>
    </message>
    <message>
        <source>Combined</source>
        <translation>Комбинированный</translation>
    </message>
    <message>
        <source>None</source>
        <comment>IsolatedPageMode</comment>
        <translation>Выключен</translation>
    </message>
    <message>
        <source>Turn off conversations</source>
        <translation>Выключать разговоры</translation>
    </message>
    <message>
        <source>Profile mode</source>
        <translation>Режим профиля</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Каналы</translation>
    </message>
    <message>
        <source>Bypass</source>
        <translation>Без буфера</translation>
    </message>
    <message>
        <source>Without fixation</source>
        <translation>Без фиксации</translation>
    </message>
    <message>
        <source>Fixation OFF</source>
        <translation>Фиксация ВЫКЛ</translation>
    </message>
    <message>
        <source>Fixation ON</source>
        <translation>Фиксация ВКЛ</translation>
    </message>
    <message>
        <source>ToAll</source>
        <translation>Всем</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Включено</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Вручную</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Полный</translation>
    </message>
    <message>
        <source>Condition operated</source>
        <translation>По условию</translation>
    </message>
    <message>
        <source>Multiabonent</source>
        <translation>Мультиабонент</translation>
    </message>
    <message>
        <source>Autogroup</source>
        <translation>Автогруппа</translation>
    </message>
    <message>
        <source>Selector</source>
        <translation>Селектор</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Прокси</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Аудио</translation>
    </message>
    <message>
        <source>Min Delay</source>
        <translation>Мин. задержка</translation>
    </message>
    <message>
        <source>Narrow Band (4 kHz)</source>
        <translation>Узкая полоса (4 кГц)</translation>
    </message>
    <message>
        <source>Medium Band (6 kHz)</source>
        <translation>Средняя полоса (6 кГц)</translation>
    </message>
    <message>
        <source>Wide Band (8 kHz)</source>
        <translation>Широкая полоса (8 кГц)</translation>
    </message>
    <message>
        <source>Super-wide Band (12kHz)</source>
        <translation>Сверхширокая полоса (12 кГц)</translation>
    </message>
    <message>
        <source>Full Band (20kHz)</source>
        <translation>Полная полоса (20 кГц)</translation>
    </message>
    <message>
        <source>Flashing screen</source>
        <translation>Мигание экрана</translation>
    </message>
    <message>
        <source>Flashing icon</source>
        <translation>Мигание значка</translation>
    </message>
    <message>
        <source>Analog</source>
        <translation>Аналоговая</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>Ведущий</translation>
    </message>
    <message>
        <source>Partner</source>
        <translation>Партнёр</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>Конференция</translation>
    </message>
    <message>
        <source>ImmediateGainUpdate</source>
        <translation>Немедленное изменение усиления</translation>
    </message>
    <message>
        <source>ZeroCrossingGainUpdate</source>
        <translation>Изменение усиления при переходе через ноль</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>Программный</translation>
    </message>
    <message>
        <source>Ordinary</source>
        <translation>Обычное</translation>
    </message>
    <message>
        <source>Modal</source>
        <translation>Модальное</translation>
    </message>
    <message>
        <source>Always on top</source>
        <translation>Поверх всех окон</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>Общий</translation>
    </message>
    <message>
        <source>Dialog (T)</source>
        <translation>Диалог (П)</translation>
    </message>
    <message>
        <source>Dialog (MT)</source>
        <translation>Диалог (ОП)</translation>
    </message>
    <message>
        <source>Dialog (M)</source>
        <translation>Диалог (О)</translation>
    </message>
    <message>
        <source>Listen (M)</source>
        <translation>Слушать (О)</translation>
    </message>
    <message>
        <source>Speak (M)</source>
        <translation>Говорить (О)</translation>
    </message>
    <message>
        <source>Dialog (TH)</source>
        <translation>Диалог (ТГ)</translation>
    </message>
    <message>
        <source>Tap (M)</source>
        <translation>Подслушка (О)</translation>
    </message>
    <message>
        <source>Listen (F)</source>
        <translation>Слушать (Ф)</translation>
    </message>
    <message>
        <source>Tap (F)</source>
        <translation>Подслушка (Ф)</translation>
    </message>
    <message>
        <source>Speak (F)</source>
        <translation>Говорить (Ф)</translation>
    </message>
    <message>
        <source>Dialog (F)</source>
        <translation>Диалог (Ф)</translation>
    </message>
    <message>
        <source>Dialog (I)</source>
        <translation>Диалог (Н)</translation>
    </message>
    <message>
        <source>Dialog (IT)</source>
        <translation>Диалог (НП)</translation>
    </message>
    <message>
        <source>Participant</source>
        <translation>Участник</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Программа</translation>
    </message>
    <message>
        <source>Replication Master</source>
        <translation>Ведущий репликации</translation>
    </message>
    <message>
        <source>Assistant</source>
        <translation>Ассистент</translation>
    </message>
    <message>
        <source>Reporter</source>
        <translation>Репортёр</translation>
    </message>
    <message>
        <source>KP-403 Belt Pack</source>
        <translation>KP-403 поясной</translation>
    </message>
    <message>
        <source>SIP proxy</source>
        <translation>SIP-прокси</translation>
    </message>
    <message>
        <source>Trunk</source>
        <translation>Транк</translation>
    </message>
    <message>
        <source>Ingest</source>
        <translation>Приём</translation>
    </message>
    <message>
        <source>Virtual device</source>
        <translation>Виртуальное устройство</translation>
    </message>
    <message>
        <source>Telephone book</source>
        <translation>Телефонная книга</translation>
    </message>
    <message>
        <source>On air</source>
        <translation>В эфир</translation>
    </message>
    <message>
        <source>Off air</source>
        <translation>Снять с эфира</translation>
    </message>
    <message>
        <source>Hang up</source>
        <translation>Положить трубку</translation>
    </message>
    <message>
        <source>Call any number</source>
        <translation>Вызов любого номера</translation>
    </message>
    <message>
        <source>Allowing to off partner</source>
        <translation>Разрешить выключать партнёра</translation>
    </message>
    <message>
        <source>Dial additional number</source>
        <translation>Донабор номера</translation>
    </message>
    <message>
        <source>Speak control mode</source>
        <translation>Режим управления речью</translation>
    </message>
    <message>
        <source>Bez6 (Recommended)</source>
        <translation>Bez6 (рекомендуется)</translation>
    </message>
    <message>
        <source>Device enabled</source>
        <translation>Устройство активировано</translation>
    </message>
    <message>
        <source>Device title</source>
        <translation>Название устройства</translation>
    </message>
    <message>
        <source>Device connection state</source>
        <translation>Состояние подключения устройства</translation>
    </message>
    <message>
        <source>Device type</source>
        <translation>Тип устройства</translation>
    </message>
    <message>
        <source>Device mic gain</source>
        <translation>Усиление микрофона устройства</translation>
    </message>
    <message>
        <source>Device speaker gain</source>
        <translation>Усиление динамика устройства</translation>
    </message>
    <message>
        <source>Device headset mic gain</source>
        <translation>Усиление микрофона гарнитуры</translation>
    </message>
    <message>
        <source>Device headset speaker gain</source>
        <translation>Усиление наушников гарнитуры</translation>
    </message>
    <message>
        <source>Device lifetime</source>
        <translation>Время жизни устройства</translation>
    </message>
    <message>
        <source>Abonent enabled</source>
        <translation>Абонент активирован</translation>
    </message>
    <message>
        <source>Renaming</source>
        <translation>Переименование</translation>
    </message>
    <message>
        <source>Abonent lifetime</source>
        <translation>Время жизни абонента</translation>
    </message>
    <message>
        <source>Connection title</source>
        <translation>Название соединения</translation>
    </message>
    <message>
        <source>Connection commutation type</source>
        <translation>Тип коммутации соединения</translation>
    </message>
    <message>
        <source>Connection block state</source>
        <translation>Блокировка соединения</translation>
    </message>
    <message>
        <source>Connection activity state</source>
        <translation>Активность соединения</translation>
    </message>
    <message>
        <source>Connection author</source>
        <translation>Автор соединения</translation>
    </message>
    <message>
        <source>Connection lifetime</source>
        <translation>Время жизни соединения</translation>
    </message>
    <message>
        <source>InConnection abonent connect state</source>
        <translation>Состояние абонента в соединении</translation>
    </message>
    <message>
        <source>InConnection abonent operation mode</source>
        <translation>Режим работы абонента в соединении</translation>
    </message>
    <message>
        <source>InConnection abonent role</source>
        <translation>Роль абонента в соединении</translation>
    </message>
    <message>
        <source>InConnection abonent slot</source>
        <translation>Слот абонента в соединении</translation>
    </message>
    <message>
        <source>InConnection abonent lifetime</source>
        <translation>Время жизни абонента в соединении</translation>
    </message>
    <message>
        <source>InConnection abonent partner name</source>
        <translation>Имя партнёра абонента в соединении</translation>
    </message>
    <message>
        <source>InConnection channel mic gain</source>
        <translation>Усиление микрофона канала в соединении</translation>
    </message>
    <message>
        <source>InConnection channel speaker gain</source>
        <translation>Усиление динамика канала в соединении</translation>
    </message>
    <message>
        <source>Server operation state</source>
        <translation>Рабочее состояние сервера</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>User creation</source>
        <translation>Создание пользователя</translation>
    </message>
    <message>
        <source>User deletion</source>
        <translation>Удаление пользователя</translation>
    </message>
    <message>
        <source>User role change</source>
        <translation>Смена роли пользователя</translation>
    </message>
    <message>
        <source>User name change</source>
        <translation>Смена имени пользователя</translation>
    </message>
    <message>
        <source>User password change</source>
        <translation>Смена пароля пользователя</translation>
    </message>
    <message>
        <source>User password reset</source>
        <translation>Сброс пароля пользователя</translation>
    </message>
    <message>
        <source>Abonent enabled DB logging</source>
        <translation>Абоненту включена запись в БД</translation>
    </message>
    <message>
        <source>Login doppelganger KP4xx</source>
        <translation>Вход двойника KP4xx</translation>
    </message>
    <message>
        <source>Not audit event</source>
        <translation>Not audit event</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>Запись</translation>
    </message>
    <message>
        <source>Transcoder</source>
        <translation>Транскодер</translation>
    </message>
    <message>
        <source>ShMemGateway</source>
        <translation>Шлюз общей памяти</translation>
    </message>
    <message>
        <source>SysAudioGateway</source>
        <translation>Шлюз системного звука</translation>
    </message>
    <message>
        <source>HttpStreamer</source>
        <translation>HTTP-вещание</translation>
    </message>
    <message>
        <source>VoiceRecognition</source>
        <translation>Распознавание речи</translation>
    </message>
    <message>
        <source>Meter</source>
        <translation>Измеритель</translation>
    </message>
    <message>
        <source>No level</source>
        <translation>Без уровня</translation>
    </message>
    <message>
        <source>0 Errors only</source>
        <translation>0 Только ошибки</translation>
    </message>
    <message>
        <source>1 Objects threads</source>
        <translation>1 Объекты и потоки</translation>
    </message>
    <message>
        <source>2 Connection status</source>
        <translation>2 Состояние подключений</translation>
    </message>
    <message>
        <source>3 Statistics</source>
        <translation>3 Статистика</translation>
    </message>
    <message>
        <source>4 Process details</source>
        <translation>4 Подробности работы</translation>
    </message>
    <message>
        <source>5 Everything</source>
        <translation>5 Всё</translation>
    </message>
    <message>
        <source>Legacy 16-bit</source>
        <translation>Старый 16-битный</translation>
    </message>
    <message>
        <source>Custom PCM</source>
        <translation>Собственный PCM</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Classic</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>Присоединить</translation>
    </message>
    <message>
        <source>Soxr</source>
        <translation>Soxr</translation>
    </message>
    <message>
        <source>PCM Fixed 16-bit</source>
        <translation>PCM, целое 16 бит</translation>
    </message>
    <message>
        <source>PCM Fixed 24-bit</source>
        <translation>PCM, целое 24 бит</translation>
    </message>
    <message>
        <source>PCM Fixed 32-bit</source>
        <translation>PCM, целое 32 бит</translation>
    </message>
    <message>
        <source>PCM Float 32-bit</source>
        <translation>PCM, плавающее 32 бит</translation>
    </message>
    <message>
        <source>Compressed (Opus)</source>
        <translation>Сжатый (Opus)</translation>
    </message>
    <message>
        <source>Compressed (PCM)</source>
        <translation>Сжатый (PCM)</translation>
    </message>
    <message>
        <source>VoIP</source>
        <translation>VoIP</translation>
    </message>
    <message>
        <source>2.5</source>
        <translation>2.5</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>20</source>
        <translation>20</translation>
    </message>
    <message>
        <source>40</source>
        <translation>40</translation>
    </message>
    <message>
        <source>60</source>
        <translation>60</translation>
    </message>
    <message>
        <source>80</source>
        <translation>80</translation>
    </message>
    <message>
        <source>100</source>
        <translation>100</translation>
    </message>
    <message>
        <source>120</source>
        <translation>120</translation>
    </message>
    <message>
        <source>AES</source>
        <translation>AES</translation>
    </message>
    <message>
        <source>Dante</source>
        <translation>Dante</translation>
    </message>
    <message>
        <source>Dante_Ex</source>
        <translation>Dante_Ex</translation>
    </message>
    <message>
        <source>DECT</source>
        <translation>DECT</translation>
    </message>
    <message>
        <source>MIC</source>
        <translation>MIC</translation>
    </message>
    <message>
        <source>OpenGL</source>
        <translation>OpenGL</translation>
    </message>
    <message>
        <source>InGroupSource</source>
        <translation>InGroupSource</translation>
    </message>
    <message>
        <source>InGroupDestination</source>
        <translation>InGroupDestination</translation>
    </message>
    <message>
        <source>InGroupExternal</source>
        <translation>InGroupExternal</translation>
    </message>
    <message>
        <source>InGroupOut</source>
        <translation>InGroupOut</translation>
    </message>
    <message>
        <source>InGroupMaster</source>
        <translation>InGroupMaster</translation>
    </message>
    <message>
        <source>KP-404</source>
        <translation>KP-404</translation>
    </message>
    <message>
        <source>KP-401</source>
        <translation>KP-401</translation>
    </message>
    <message>
        <source>KP-402</source>
        <translation>KP-402</translation>
    </message>
    <message>
        <source>KP-403</source>
        <translation>KP-403</translation>
    </message>
    <message>
        <source>KP-405</source>
        <translation>KP-405</translation>
    </message>
    <message>
        <source>KP-408</source>
        <translation>KP-408</translation>
    </message>
    <message>
        <source>KP-410</source>
        <translation>KP-410</translation>
    </message>
    <message>
        <source>KP-412</source>
        <translation>KP-412</translation>
    </message>
    <message>
        <source>KP-416</source>
        <translation>KP-416</translation>
    </message>
    <message>
        <source>KP-416S</source>
        <translation>KP-416S</translation>
    </message>
    <message>
        <source>KP-420</source>
        <translation>KP-420</translation>
    </message>
    <message>
        <source>KP-424</source>
        <translation>KP-424</translation>
    </message>
    <message>
        <source>KP-432</source>
        <translation>KP-432</translation>
    </message>
    <message>
        <source>KP-440</source>
        <translation>KP-440</translation>
    </message>
    <message>
        <source>KP-440T</source>
        <translation>KP-440T</translation>
    </message>
    <message>
        <source>KP-407</source>
        <translation>KP-407</translation>
    </message>
    <message>
        <source>Pandor</source>
        <translation>Pandor</translation>
    </message>
    <message>
        <source>ByPass</source>
        <translation>ByPass</translation>
    </message>
    <message>
        <source>Lin</source>
        <translation>Lin</translation>
    </message>
    <message>
        <source>Bez2</source>
        <translation>Bez2</translation>
    </message>
    <message>
        <source>Bez3</source>
        <translation>Bez3</translation>
    </message>
    <message>
        <source>Chb44</source>
        <translation>Chb44</translation>
    </message>
    <message>
        <source>Bez3f</source>
        <translation>Bez3f</translation>
    </message>
    <message>
        <source>Lg6</source>
        <translation>Lg6</translation>
    </message>
    <message>
        <source>GPI</source>
        <translation>GPI</translation>
    </message>
    <message>
        <source>GPO</source>
        <translation>GPO</translation>
    </message>
    <message>
        <source>NotUsed</source>
        <translation>NotUsed</translation>
    </message>
    <message>
        <source>Dirichlet</source>
        <translation>Dirichlet</translation>
    </message>
    <message>
        <source>Lanczos</source>
        <translation>Lanczos</translation>
    </message>
    <message>
        <source>Hanning</source>
        <translation>Hanning</translation>
    </message>
    <message>
        <source>Hamming</source>
        <translation>Hamming</translation>
    </message>
    <message>
        <source>Blackman</source>
        <translation>Blackman</translation>
    </message>
    <message>
        <source>Nuttall</source>
        <translation>Nuttall</translation>
    </message>
    <message>
        <source>BlackmanNuttall</source>
        <translation>BlackmanNuttall</translation>
    </message>
    <message>
        <source>BlackmanHarris</source>
        <translation>BlackmanHarris</translation>
    </message>
    <message>
        <source>FlatTop</source>
        <translation>FlatTop</translation>
    </message>
    <message>
        <source>TolvaneGateway</source>
        <translation>TolvaneGateway</translation>
    </message>
</context>
<context>
    <name>TolvaneCommon::Ui::Helper</name>
    <message>
        <source>tolvane</source>
        <translation>толвейн</translation>
    </message>
    <message>
        <source>Tolvane</source>
        <translation>Толвейн</translation>
    </message>
</context>
<context>
    <name>TolvaneCommon::Ui::Validator</name>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Пользовательские</translation>
    </message>
</context>
<context>
    <name>VolumeLevelsControlVerticalBase</name>
    <message>
        <source>Applied</source>
        <translation>Применено</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
</context>
</TS>
