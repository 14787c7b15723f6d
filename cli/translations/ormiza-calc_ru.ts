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
        <source>FILE</source>
        <translation>ФАЙЛ</translation>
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
    <message>
        <source>ormiza-calc: standard output is closed
</source>
        <translation>ormiza-calc: стандартный вывод закрыт
</translation>
    </message>
    <message>
        <source>Sizes a single-transistor active ripple filter with the same arithmetic as the Ormiza window.

Give every input as NAME=VALUE, with a decimal point whatever the locale. The inputs are:
  %1
One design prints a table of the 13 results. A value may also be a list (Fp=50,100,400) or a range (H21e=20:200:10, start:stop:step, stop included); then every combination is calculated, the first input given varying slowest, and the output is CSV. Where the locale writes decimals with a comma, a list that reads as one such decimal (Io=0,35) is refused: write Io=0.35 for the number, or Io=&quot;0, 35&quot; (a blank after the comma) for the list.

Exit status: 0 when every design was calculated or its fault reported; 1 when a single design ends in a fault or input or output fails; 2 for a usage error.</source>
        <translation>Рассчитывает однотранзисторный активный фильтр пульсаций в той же арифметике, что и окно Ormiza.

Каждую входную величину задайте как ИМЯ=ЗНАЧЕНИЕ, с десятичной точкой при любой локали. Входные величины:
  %1
Для одного варианта выводится таблица из 13 результатов. Значением может быть и список (Fp=50,100,400) или диапазон (H21e=20:200:10, начало:конец:шаг, конец включается); тогда рассчитывается каждое сочетание, первая заданная величина меняется медленнее всех, а вывод идёт в CSV. Там, где локаль отделяет дробную часть запятой, список, который читается как одно такое число (Io=0,35), не принимается: пишите Io=0.35 для числа или Io=&quot;0, 35&quot; (с пробелом после запятой) для списка.

Код завершения: 0, если каждый вариант рассчитан или его ошибка сообщена; 1, если единственный вариант завершился ошибкой или не удались ввод или вывод; 2 при ошибке в командной строке.</translation>
    </message>
    <message>
        <source>Read designs from the CSV file FILE (- for standard input), one per row, under a header row naming the inputs; write CSV with the results and a fault column. Fields may be separated by commas, or, as spreadsheets write them where decimals have a comma, by semicolons or tabs with decimal commas in the numbers; the output is written the same way. Columns named like a result are an earlier run&apos;s and are replaced.</source>
        <translation>Читать варианты из CSV-файла ФАЙЛ (- — стандартный ввод), по одному в строке, под строкой заголовка с именами входных величин; выводить CSV с результатами и столбцом fault. Поля могут разделяться запятыми или, как их пишут электронные таблицы там, где дробная часть отделяется запятой, точками с запятой или табуляциями, с десятичными запятыми в числах; вывод пишется так же. Столбцы с именами результатов считаются результатами прежнего расчёта и заменяются.</translation>
    </message>
    <message>
        <source>The field separator of the --csv file: comma, semicolon or tab (default: found from the header).</source>
        <translation>Разделитель полей файла --csv: comma (запятая), semicolon (точка с запятой) или tab (табуляция); по умолчанию определяется по заголовку.</translation>
    </message>
    <message>
        <source>SEPARATOR</source>
        <translation>РАЗДЕЛИТЕЛЬ</translation>
    </message>
    <message>
        <source>Write JSON instead of CSV or the table: one object for one design, an array of objects for many.</source>
        <translation>Выводить JSON вместо CSV или таблицы: один объект для одного варианта, массив объектов для многих.</translation>
    </message>
    <message>
        <source>--%1 is given more than once</source>
        <translation>--%1 задан больше одного раза</translation>
    </message>
    <message>
        <source>--delimiter is comma, semicolon or tab, not &quot;%1&quot;</source>
        <translation>--delimiter может быть comma, semicolon или tab, а не «%1»</translation>
    </message>
    <message>
        <source>--delimiter is for the file of --csv</source>
        <translation>--delimiter задаётся только вместе с --csv</translation>
    </message>
    <message>
        <source>ormiza-calc: standard input is closed
</source>
        <translation>ormiza-calc: стандартный ввод закрыт
</translation>
    </message>
    <message>
        <source>%1:%2: the lines end in CR alone; save the file with LF or CR LF line ends</source>
        <translation>%1:%2: строки оканчиваются одним CR; сохраните файл с концами строк LF или CR LF</translation>
    </message>
    <message>
        <source>%1: the input is UTF-16 text; save it as UTF-8 (CSV UTF-8)</source>
        <translation>%1: входные данные в кодировке UTF-16; сохраните их в UTF-8 (CSV UTF-8)</translation>
    </message>
    <message>
        <source>%1:%2: the header names %3 more than once; every column needs a name of its own</source>
        <translation>%1:%2: в заголовке больше одного раза встречается %3; у каждого столбца должно быть своё имя</translation>
    </message>
    <message>
        <source>%1=%2: the value is too small for single precision, where it would be 0</source>
        <translation>%1=%2: значение слишком мало для одинарной точности, в ней оно стало бы 0</translation>
    </message>
    <message>
        <source>%1=: no value</source>
        <translation>%1=: значение не задано</translation>
    </message>
    <message>
        <source>%1=%2: numbers take a decimal point here (%1=%3); for a list, put a blank after the comma (%1=&quot;%4&quot;)</source>
        <translation>%1=%2: числа здесь пишутся с десятичной точкой (%1=%3); для списка поставьте пробел после запятой (%1=«%4»)</translation>
    </message>
</context>
</TS>
