<?xml version="1.0" encoding="utf-8"?>
<!-- SPDX-License-Identifier: MIT -->
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>ormiza-calc</name>
    <message>
        <source>the calculation ends in an invalid operation (invalid-operation)</source>
        <translation>расчёт завершился недопустимой операцией (invalid-operation)</translation>
    </message>
    <message>
        <source>the calculation ends in a division by zero (division-by-zero)</source>
        <translation>расчёт завершился делением на ноль (division-by-zero)</translation>
    </message>
    <message>
        <source>the calculation ends in an overflow (overflow)</source>
        <translation>расчёт завершился переполнением (overflow)</translation>
    </message>
    <message>
        <source>a number cannot be read (not-a-number)</source>
        <translation>число не читается (not-a-number)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not NAME=VALUE; the inputs are: %2</source>
        <translation>«%1» — не ИМЯ=ЗНАЧЕНИЕ; входные величины: %2</translation>
    </message>
    <message>
        <source>unknown input &quot;%1&quot;; the inputs are: %2</source>
        <translation>неизвестная входная величина «%1»; входные величины: %2</translation>
    </message>
    <message>
        <source>the input %1 is given more than once</source>
        <translation>входная величина %1 задана больше одного раза</translation>
    </message>
    <message>
        <source>missing input(s): %1; every input must be given, there are no defaults</source>
        <translation>не заданы входные величины: %1; задать нужно все, значений по умолчанию нет</translation>
    </message>
    <message>
        <source>Sizes a single-transistor active ripple filter with the same arithmetic as the Ormiza window.

Give every input as NAME=VALUE, with a decimal point whatever the locale. The inputs are:
  %1
One design prints a table of the 13 results. A value may also be a list (Fp=50,100,400) or a range (H21e=20:200:10, start:stop:step, stop included); then every combination is calculated, the first input given varying slowest, and the output is CSV.

Exit status: 0 when every design was calculated or its fault reported; 1 when a single design ends in a fault or input or output fails; 2 for a usage error.</source>
        <translation>Рассчитывает однотранзисторный активный фильтр пульсаций в той же арифметике, что и окно Ormiza.

Каждую входную величину задайте как ИМЯ=ЗНАЧЕНИЕ, с десятичной точкой при любой локали. Входные величины:
  %1
Для одного варианта выводится таблица из 13 результатов. Значением может быть и список (Fp=50,100,400) или диапазон (H21e=20:200:10, начало:конец:шаг, конец включается); тогда рассчитывается каждое сочетание, первая заданная величина меняется медленнее всех, а вывод идёт в CSV.

Код завершения: 0, если каждый вариант рассчитан или его ошибка сообщена; 1, если единственный вариант завершился ошибкой или не удались ввод или вывод; 2 при ошибке в командной строке.</translation>
    </message>
    <message>
        <source>Read designs from the CSV file FILE (- for standard input), one per row, under a header row naming the inputs; write CSV with the results and a fault column.</source>
        <translation>Читать варианты из CSV-файла ФАЙЛ (- — стандартный ввод), по одному в строке, под строкой заголовка с именами входных величин; выводить CSV с результатами и столбцом fault.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>ФАЙЛ</translation>
    </message>
    <message>
        <source>Write one JSON object per design instead of CSV or the table.</source>
        <translation>Выводить по одному объекту JSON на вариант вместо CSV или таблицы.</translation>
    </message>
    <message>
        <source>Also give the nearest standard values of Rb and Cb in the IEC 60063 series SERIES (E6, E12, E24, E48, E96 or E192) and the smoothing factor and output resistance achieved with them.</source>
        <translation>Дополнительно дать ближайшие стандартные значения Rб и Cб из ряда РЯД по IEC 60063 (E6, E12, E24, E48, E96 или E192) и коэффициент сглаживания и выходное сопротивление, которые с ними получаются.</translation>
    </message>
    <message>
        <source>SERIES</source>
        <translation>РЯД</translation>
    </message>
    <message>
        <source>Calculate batches and sweeps on N threads (default: one per processor).</source>
        <translation>Считать пакеты и перебор в N потоках (по умолчанию — по одному на процессор).</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>An input and its value(s).</source>
        <translation>Входная величина и её значение (значения).</translation>
    </message>
    <message>
        <source>unknown series &quot;%1&quot;; the series are E6, E12, E24, E48, E96 and E192</source>
        <translation>неизвестный ряд «%1»; ряды: E6, E12, E24, E48, E96 и E192</translation>
    </message>
    <message>
        <source>--jobs needs a whole number from 1 to 1024, not &quot;%1&quot;</source>
        <translation>--jobs требует целого числа от 1 до 1024, а не «%1»</translation>
    </message>
    <message>
        <source>--csv reads the inputs from the file; &quot;%1&quot; cannot be given as well</source>
        <translation>--csv берёт входные величины из файла; «%1» задавать нельзя</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>стандартный ввод</translation>
    </message>
    <message>
        <source>ormiza-calc: cannot open %1: %2
</source>
        <translation>ormiza-calc: не удаётся открыть %1: %2
</translation>
    </message>
    <message>
        <source>no inputs given; the inputs are: %1</source>
        <translation>входные величины не заданы; входные величины: %1</translation>
    </message>
    <message>
        <source>the sweep would make %1 designs, more than the limit of %2</source>
        <translation>перебор дал бы %1 вариантов, больше предела в %2</translation>
    </message>
    <message>
        <source>Try &apos;ormiza-calc --help&apos; for more information.
</source>
        <translation>Подробнее: «ormiza-calc --help».
</translation>
    </message>
    <message>
        <source>ormiza-calc: write error: %1</source>
        <translation>ormiza-calc: ошибка записи: %1</translation>
    </message>
    <message>
        <source>%1: the input is empty; a header row naming the inputs must come first</source>
        <translation>%1: ввод пуст; первой должна идти строка заголовка с именами входных величин</translation>
    </message>
    <message>
        <source>%1:%2: the header names the input %3 twice</source>
        <translation>%1:%2: в заголовке входная величина %3 названа дважды</translation>
    </message>
    <message>
        <source>%1:%2: the header has no column for %3</source>
        <translation>%1:%2: в заголовке нет столбца для %3</translation>
    </message>
    <message>
        <source>%1 fields where the header has %2</source>
        <translation>полей: %1, а в заголовке %2</translation>
    </message>
    <message>
        <source>ormiza-calc: %1:%2: row %3, column %4: &quot;%5&quot; is not a number</source>
        <translation>ormiza-calc: %1:%2: строка %3, столбец %4: «%5» не является числом</translation>
    </message>
    <message>
        <source>ormiza-calc: %1:%2: row %3, column %4: %5 is beyond the single-precision range</source>
        <translation>ormiza-calc: %1:%2: строка %3, столбец %4: %5 выходит за пределы одинарной точности</translation>
    </message>
    <message>
        <source>%1:%2: a record is longer than %3 bytes</source>
        <translation>%1:%2: запись длиннее %3 байт</translation>
    </message>
    <message>
        <source>%1:%2: a record is longer than %3 bytes (is a quote not closed?)</source>
        <translation>%1:%2: запись длиннее %3 байт (не закрыта кавычка?)</translation>
    </message>
    <message>
        <source>%1:%2: a quoted field is not closed before the end of the input</source>
        <translation>%1:%2: поле в кавычках не закрыто до конца ввода</translation>
    </message>
    <message>
        <source>%1: read error: %2</source>
        <translation>%1: ошибка чтения: %2</translation>
    </message>
    <message>
        <source>a quoted field is not closed</source>
        <translation>поле в кавычках не закрыто</translation>
    </message>
    <message>
        <source>field %1: text after the closing quote</source>
        <translation>поле %1: текст после закрывающей кавычки</translation>
    </message>
    <message>
        <source>field %1: a quote inside a field that does not start with one</source>
        <translation>поле %1: кавычка внутри поля, которое не начинается с кавычки</translation>
    </message>
    <message>
        <source>%1=%2: the value is beyond the single-precision range</source>
        <translation>%1=%2: значение выходит за пределы одинарной точности</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a number</source>
        <translation>%1: «%2» не является числом</translation>
    </message>
    <message>
        <source>%1=%2: give either a list (a,b,c) or a range (start:stop:step), not both</source>
        <translation>%1=%2: задайте либо список (a,b,c), либо диапазон (начало:конец:шаг), но не то и другое</translation>
    </message>
    <message>
        <source>%1=%2: an item of the list is empty</source>
        <translation>%1=%2: пустой элемент списка</translation>
    </message>
    <message>
        <source>%1=%2: a range is start:stop:step, three numbers</source>
        <translation>%1=%2: диапазон — это начало:конец:шаг, три числа</translation>
    </message>
    <message>
        <source>%1=%2: the range needs more than %3 digits to step exactly</source>
        <translation>%1=%2: для точного шага диапазону нужно больше %3 цифр</translation>
    </message>
    <message>
        <source>%1=%2: the step is zero</source>
        <translation>%1=%2: шаг равен нулю</translation>
    </message>
    <message>
        <source>%1=%2: the step is negative</source>
        <translation>%1=%2: шаг отрицателен</translation>
    </message>
    <message>
        <source>%1=%2: the stop is below the start</source>
        <translation>%1=%2: конец меньше начала</translation>
    </message>
    <message>
        <source>%1=%2: the step does not divide stop - start; the last whole step ends at %3</source>
        <translation>%1=%2: шаг не укладывается в конец − начало целое число раз; последний целый шаг кончается на %3</translation>
    </message>
    <message>
        <source>%1=%2: the range has %3 values, more than the limit of %4 designs</source>
        <translation>%1=%2: в диапазоне %3 значений, больше предела в %4 вариантов</translation>
    </message>
</context>
</TS>
