<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AccuracyControls</name>
    <message>
        <source>凡例 計算値 厳密解</source>
        <translation>Legend: computed, exact solution</translation>
    </message>
    <message>
        <source>計算値</source>
        <translation>Computed</translation>
    </message>
    <message>
        <source>厳密解</source>
        <translation>Exact solution</translation>
    </message>
    <message>
        <source>厳密解の表示(&amp;E)</source>
        <translation>Show &amp;exact solution</translation>
    </message>
    <message>
        <source>厳密解との差</source>
        <translation>Difference from the exact solution</translation>
    </message>
</context>
<context>
    <name>AnimationExport</name>
    <message>
        <source>アニメーションの保存</source>
        <translation>Save animation</translation>
    </message>
    <message>
        <source>アニメーションを保存しています...</source>
        <translation>Saving the animation...</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>保存したコマの割合</source>
        <translation>Share of frames saved</translation>
    </message>
    <message>
        <source>アニメーションを保存(&amp;A)...</source>
        <translation>Save &amp;animation...</translation>
    </message>
</context>
<context>
    <name>AnimationRecorder</name>
    <message>
        <source>動画を書き出す部品を読み込めません。%1</source>
        <translation>The part that writes videos cannot be loaded. %1</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1 に「%2」は指定できません。指定できるのは %3 です。</source>
        <translation>%1 does not take &quot;%2&quot;; it takes %3.</translation>
    </message>
    <message>
        <source>%1 には 0 以上の整数を指定して下さい。</source>
        <translation>%1 takes a whole number from 0 up.</translation>
    </message>
    <message>
        <source>--set には 名前=値 を指定して下さい。</source>
        <translation>--set takes NAME=VALUE.</translation>
    </message>
    <message>
        <source>入力欄「%1」はありません。入力欄は %2 です。</source>
        <translation>There is no input box &quot;%1&quot;. The input boxes are %2.</translation>
    </message>
    <message>
        <source>形式「%1」は書き出せません。書き出せる形式は %2 です。</source>
        <translation>The format &quot;%1&quot; cannot be written. The formats written are %2.</translation>
    </message>
    <message>
        <source>--size には 幅x高さ を 1 から %1 までの整数で指定して下さい(例 800x600)。</source>
        <translation>--size takes WxH, whole numbers from 1 to %1 (for example 800x600).</translation>
    </message>
    <message>
        <source>--name にはフォルダを含まない名前を指定して下さい。</source>
        <translation>--name takes a name without a folder.</translation>
    </message>
    <message>
        <source>「%1」は使えない引数です。使い方は %2 --help で表示されます。</source>
        <translation>&quot;%1&quot; is not an argument the program takes. %2 --help shows the usage.</translation>
    </message>
    <message>
        <source>%1 には値が必要です。</source>
        <translation>%1 needs a value.</translation>
    </message>
    <message>
        <source>--export で書き出し先のフォルダを指定して下さい。使い方は %1 --help で表示されます。</source>
        <translation>Name the folder to write into with --export. %1 --help shows the usage.</translation>
    </message>
    <message>
        <source>--yes を付けると「はい」と答えて解析します。</source>
        <translation>With --yes the question is answered yes and the analysis runs.</translation>
    </message>
    <message>
        <source>フォルダ「%1」を作れません。</source>
        <translation>The folder &quot;%1&quot; cannot be made.</translation>
    </message>
    <message>
        <source>ファイル「%1」を書き込めません。</source>
        <translation>The file &quot;%1&quot; cannot be written.</translation>
    </message>
    <message>
        <source>%1 には 1 から %2 までの整数を指定して下さい。</source>
        <translation>%1 takes a whole number from 1 to %2.</translation>
    </message>
    <message>
        <source>%1 には 0 より大きく %2 以下の数を指定して下さい。</source>
        <translation>%1 takes a number above 0 and at most %2.</translation>
    </message>
    <message>
        <source>使い方: %1 --export フォルダ [オプション]
表示なしで解析し、解析終了時の表示画面(PNG、SVG と PDF)、アニメーション(GIF と MP4)と、保存と同じ結果ファイル(CSV)をフォルダに書き出します。

  --export フォルダ     書き出し先のフォルダ(なければ作ります)
  --action 外力         外力の種類(既定 steady-acceleration、--wave があれば wave):
                        %2
  --wave ファイル       地震波ファイル(地震波選択と同じ読み方)
  --component N         地震波の成分の番号(最初の成分が 0)
  --unit 単位           %3 のいずれか(既定はファイルの単位)
  --scale 倍率          地震波の加速度に掛ける倍率(既定 1)
  --set 名前=値         入力欄の値をコントロール名で指定(繰り返し可):
                        %4
  --formats 形式        %5 をコンマで区切って
                        (既定は mp4 以外のすべて)
  --size 幅x高さ        表示画面とアニメーションの絵の大きさ(既定は表示画面の大きさ)
  --fps N               アニメーションの毎秒のコマ数(1 から 100、既定 25)
  --speed X             アニメーションの再生速度(解析の実時間の X 倍、既定 1)
  --building            アニメーションを建物の図だけにする
  --name 名前           書き出すファイルの名前(既定 %1)
  --exact               厳密解を重ねて表示し、厳密解のファイルも書き出す
  --yes                 安定性の確認に「はい」と答える
  --help                この説明を表示する

終了コード: 0 書き出し完了、1 解析できない(理由を標準エラー出力に)、2 引数の誤り</source>
        <translation>Usage: %1 --export FOLDER [options]
Runs the analysis without a display and writes into the folder the display at
the end of the run (PNG, SVG and PDF), the animation (GIF and MP4) and the same
result files as the save (CSV).

  --export FOLDER       the folder to write into (made if it is not there)
  --action ACTION       action (default steady-acceleration; wave with --wave):
                        %2
  --wave FILE           a wave file, read as the wave dialog reads it
  --component N         the record&apos;s component number (the first is 0)
  --unit UNIT           one of %3 (default: the file&apos;s own unit)
  --scale FACTOR        the record&apos;s accelerations times this (default 1)
  --set NAME=VALUE      an input box&apos;s text by its control name (repeatable):
                        %4
  --formats LIST        %5, separated by commas
                        (default: all but mp4)
  --size WxH            the pictures&apos; and the animation&apos;s size (default: the
                        display window&apos;s)
  --fps N               animation frames per second (1 to 100, default 25)
  --speed X             the animation played X times the run&apos;s real pace
                        (default 1)
  --building            the animation of the building alone
  --name NAME           the written files&apos; name (default %1)
  --exact               the exact solution drawn and its file written too
  --yes                 answers yes to the stability question
  --help                shows this text

Exit status: 0 written, 1 the analysis refused (the reason on standard error),
2 bad arguments</translation>
    </message>
</context>
<context>
    <name>Controls</name>
    <message>
        <source>コピー(&amp;C)	Ctrl+C</source>
        <translation>&amp;Copy	Ctrl+C</translation>
    </message>
    <message>
        <source>プログラムの終了</source>
        <translation>Exit program</translation>
    </message>
    <message>
        <source>終了しますか？</source>
        <translation>Exit the program?</translation>
    </message>
</context>
<context>
    <name>FigureExport</name>
    <message>
        <source>「%1」の図を作れませんでした。</source>
        <translation>The figure &quot;%1&quot; could not be made.</translation>
    </message>
    <message>
        <source>「%1」に書き込む権限がありません。</source>
        <translation>You have no permission to write &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>「%1」を保存できませんでした。%2</source>
        <translation>&quot;%1&quot; could not be saved. %2</translation>
    </message>
    <message>
        <source>図の保存</source>
        <translation>Save figure</translation>
    </message>
    <message>
        <source>画像としてコピー(&amp;C)</source>
        <translation>&amp;Copy as image</translation>
    </message>
    <message>
        <source>データをタブ区切りでコピー(&amp;T)</source>
        <translation>Copy data as &amp;tab-separated text</translation>
    </message>
    <message>
        <source>PNGで保存 %1倍(&amp;%1)</source>
        <translation>Save as PNG at &amp;%1x</translation>
    </message>
    <message>
        <source>SVGで保存(&amp;S)</source>
        <translation>Save as &amp;SVG</translation>
    </message>
    <message>
        <source>PDFで保存(&amp;D)</source>
        <translation>Save as P&amp;DF</translation>
    </message>
    <message>
        <source>印刷(&amp;P)...</source>
        <translation>&amp;Print...</translation>
    </message>
</context>
<context>
    <name>GroundRecordPlot</name>
    <message>
        <source>記録の波形</source>
        <translation>Recorded waveform</translation>
    </message>
    <message>
        <source>最大 %1 cm/s² (%2 秒)</source>
        <translation>Peak %1 cm/s² (at %2 s)</translation>
    </message>
    <message>
        <source>0 秒 … %1 秒</source>
        <translation>0 s … %1 s</translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>ツール(&amp;T)</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>応答スペクトル(&amp;R)…</source>
        <translation>&amp;Response spectrum…</translation>
    </message>
    <message>
        <source>前回の結果を重ねる(&amp;P)</source>
        <translation>Overlay &amp;previous runs</translation>
    </message>
</context>
<context>
    <name>Zoom</name>
    <message>
        <source>表示倍率(&amp;Z)</source>
        <translation>&amp;Zoom</translation>
    </message>
</context>
<context>
    <name>duosway::MainWindow</name>
    <message>
        <source>２質点系振動解析プログラム(加速度法)</source>
        <translation>Two-mass vibration analysis (acceleration method)</translation>
    </message>
    <message>
        <source>解析終了しました。</source>
        <translation>The analysis is finished.</translation>
    </message>
    <message>
        <source>解析終了</source>
        <translation>Analysis finished</translation>
    </message>
    <message>
        <source>地震波ファイル選択</source>
        <translation>Choose earthquake record file</translation>
    </message>
    <message>
        <source>終了しますか？</source>
        <translation>Stop the animation?</translation>
    </message>
    <message>
        <source>強制終了</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>保存先未選択</source>
        <translation>No save destination</translation>
    </message>
    <message>
        <source>保存先が選択されていません。</source>
        <translation>No save destination has been chosen.</translation>
    </message>
    <message>
        <source>初期設定</source>
        <translation>Building</translation>
    </message>
    <message>
        <source>一層目</source>
        <translation>1st story</translation>
    </message>
    <message>
        <source>二層目</source>
        <translation>2nd story</translation>
    </message>
    <message>
        <source>剛性K(kN/cm)：</source>
        <translation>Stiffness K (kN/cm):</translation>
    </message>
    <message>
        <source>質量(kg)：</source>
        <translation>Mass (kg):</translation>
    </message>
    <message>
        <source>1次モード減衰定数(%)：</source>
        <translation>1st-mode damping ratio (%):</translation>
    </message>
    <message>
        <source>2次モード減衰定数(%)：</source>
        <translation>2nd-mode damping ratio (%):</translation>
    </message>
    <message>
        <source>時間設定</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>分割時間(s)：</source>
        <translation>Time step (s):</translation>
    </message>
    <message>
        <source>解析時間(s)：</source>
        <translation>Duration (s):</translation>
    </message>
    <message>
        <source>外力選択</source>
        <translation>External action</translation>
    </message>
    <message>
        <source>初期変位(cm)</source>
        <translation>Initial displacement (cm)</translation>
    </message>
    <message>
        <source>初期速度(cm/s)</source>
        <translation>Initial velocity (cm/s)</translation>
    </message>
    <message>
        <source>定常波(加速度)</source>
        <translation>Steady-state ground acceleration</translation>
    </message>
    <message>
        <source>定常波(変位)</source>
        <translation>Steady-state ground displacement</translation>
    </message>
    <message>
        <source>地震波</source>
        <translation>Earthquake record</translation>
    </message>
    <message>
        <source>１層目の初期変位</source>
        <translation>1st story displacement</translation>
    </message>
    <message>
        <source>２層目の初期変位</source>
        <translation>2nd story displacement</translation>
    </message>
    <message>
        <source>１層目の初期速度</source>
        <translation>1st story velocity</translation>
    </message>
    <message>
        <source>２層目の初期速度</source>
        <translation>2nd story velocity</translation>
    </message>
    <message>
        <source>定常波周期(s)：</source>
        <translation>Period (s):</translation>
    </message>
    <message>
        <source>定常波最大値(cm/s2)：</source>
        <translation>Amplitude (cm/s2):</translation>
    </message>
    <message>
        <source>定常波最大値(cm)：</source>
        <translation>Amplitude (cm):</translation>
    </message>
    <message>
        <source>固有周期の表示</source>
        <translation>Natural periods</translation>
    </message>
    <message>
        <source>地震波選択(&amp;W)</source>
        <translation>Choose &amp;wave record</translation>
    </message>
    <message>
        <source>解析開始(&amp;A)</source>
        <translation>Run &amp;analysis</translation>
    </message>
    <message>
        <source>保存先選択(&amp;C)</source>
        <translation>&amp;Choose save destination</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>動画表示</source>
        <translation>Animate</translation>
    </message>
    <message>
        <source>一次固有周期(s)</source>
        <translation>1st natural period (s)</translation>
    </message>
    <message>
        <source>二次固有周期(s)</source>
        <translation>2nd natural period (s)</translation>
    </message>
    <message>
        <source>一次固有周期(s)：</source>
        <translation>1st natural period (s):</translation>
    </message>
    <message>
        <source>二次固有周期(s)：</source>
        <translation>2nd natural period (s):</translation>
    </message>
    <message>
        <source>剛性K(kN/cm) 一層目</source>
        <translation>Stiffness K (kN/cm) 1st story</translation>
    </message>
    <message>
        <source>剛性K(kN/cm) 二層目</source>
        <translation>Stiffness K (kN/cm) 2nd story</translation>
    </message>
    <message>
        <source>質量(kg) 一層目</source>
        <translation>Mass (kg) 1st story</translation>
    </message>
    <message>
        <source>質量(kg) 二層目</source>
        <translation>Mass (kg) 2nd story</translation>
    </message>
    <message>
        <source>1次モード減衰定数(%)</source>
        <translation>1st-mode damping ratio (%)</translation>
    </message>
    <message>
        <source>2次モード減衰定数(%)</source>
        <translation>2nd-mode damping ratio (%)</translation>
    </message>
    <message>
        <source>分割時間(s)</source>
        <translation>Time step (s)</translation>
    </message>
    <message>
        <source>解析時間(s)</source>
        <translation>Duration (s)</translation>
    </message>
    <message>
        <source>定常波(加速度) 定常波周期(s)</source>
        <translation>Steady-state ground acceleration period (s)</translation>
    </message>
    <message>
        <source>定常波(加速度) 定常波最大値(cm/s2)</source>
        <translation>Steady-state ground acceleration amplitude (cm/s2)</translation>
    </message>
    <message>
        <source>定常波(変位) 定常波周期(s)</source>
        <translation>Steady-state ground displacement period (s)</translation>
    </message>
    <message>
        <source>定常波(変位) 定常波最大値(cm)</source>
        <translation>Steady-state ground displacement amplitude (cm)</translation>
    </message>
</context>
<context>
    <name>duosway::PictureWindow</name>
    <message>
        <source>動画表示</source>
        <translation>Animation</translation>
    </message>
    <message>
        <source>入力加速度(cm/s2)</source>
        <translation>Input acceleration (cm/s2)</translation>
    </message>
    <message>
        <source>応答加速度(cm/s2)</source>
        <translation>Response acceleration (cm/s2)</translation>
    </message>
    <message>
        <source>応答速度(cm/s)</source>
        <translation>Response velocity (cm/s)</translation>
    </message>
    <message>
        <source>応答変位(cm)</source>
        <translation>Response displacement (cm)</translation>
    </message>
    <message>
        <source>最大値</source>
        <translation>Peak</translation>
    </message>
    <message>
        <source>一層目最大値</source>
        <translation>1st story peak</translation>
    </message>
    <message>
        <source>二層目最大値</source>
        <translation>2nd story peak</translation>
    </message>
    <message>
        <source>現在の値</source>
        <translation>Current values</translation>
    </message>
    <message>
        <source>現在の時刻(s)</source>
        <translation>Time (s)</translation>
    </message>
    <message>
        <source>入力加速度</source>
        <translation>Input acceleration</translation>
    </message>
    <message>
        <source>応答加速度①</source>
        <translation>Acceleration ①</translation>
    </message>
    <message>
        <source>応答加速度②</source>
        <translation>Acceleration ②</translation>
    </message>
    <message>
        <source>応答速度①</source>
        <translation>Velocity ①</translation>
    </message>
    <message>
        <source>応答速度②</source>
        <translation>Velocity ②</translation>
    </message>
    <message>
        <source>応答変位①</source>
        <translation>Displacement ①</translation>
    </message>
    <message>
        <source>応答変位②</source>
        <translation>Displacement ②</translation>
    </message>
    <message>
        <source>青線：一層目の応答</source>
        <translation>Blue: 1st story response</translation>
    </message>
    <message>
        <source>赤線：二層目の応答</source>
        <translation>Red: 2nd story response</translation>
    </message>
    <message>
        <source>１次固有周期(s)：</source>
        <translation>1st-mode period (s):</translation>
    </message>
    <message>
        <source>１次固有周期(s)</source>
        <translation>1st natural period (s)</translation>
    </message>
    <message>
        <source>２次固有周期(s)：</source>
        <translation>2nd-mode period (s):</translation>
    </message>
    <message>
        <source>２次固有周期(s)</source>
        <translation>2nd natural period (s)</translation>
    </message>
    <message>
        <source>強制終了</source>
        <translation>Stop</translation>
    </message>
</context>
<context>
    <name>monosway::MainWindow</name>
    <message>
        <source>１質点系振動解析(線形加速度法)</source>
        <translation>One-mass vibration analysis (linear acceleration method)</translation>
    </message>
    <message>
        <source>入力波選択</source>
        <translation>Choose input wave</translation>
    </message>
    <message>
        <source>終了しました。</source>
        <translation>The analysis is finished.</translation>
    </message>
    <message>
        <source>解析終了</source>
        <translation>Analysis finished</translation>
    </message>
    <message>
        <source>終了します。</source>
        <translation>Stop the animation?</translation>
    </message>
    <message>
        <source>強制終了</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>データの保存</source>
        <translation>Save data</translation>
    </message>
    <message>
        <source>保存先が選択されていません</source>
        <translation>No save destination has been chosen</translation>
    </message>
    <message>
        <source>建物固有周期(s)</source>
        <translation>Natural period (s)</translation>
    </message>
    <message>
        <source>動画表示</source>
        <translation>Animate</translation>
    </message>
    <message>
        <source>初期設定</source>
        <translation>Building</translation>
    </message>
    <message>
        <source>剛性(kN/㎝)：</source>
        <translation>Stiffness (kN/cm):</translation>
    </message>
    <message>
        <source>質量(kg)：</source>
        <translation>Mass (kg):</translation>
    </message>
    <message>
        <source>減衰定数(%)：</source>
        <translation>Damping ratio (%):</translation>
    </message>
    <message>
        <source>分割時間(s)：</source>
        <translation>Time step (s):</translation>
    </message>
    <message>
        <source>解析時間(s)：</source>
        <translation>Duration (s):</translation>
    </message>
    <message>
        <source>外力選択</source>
        <translation>External action</translation>
    </message>
    <message>
        <source>建物固有周期(s)：</source>
        <translation>Natural period (s):</translation>
    </message>
    <message>
        <source>初期変位(㎝)</source>
        <translation>Initial displacement (cm)</translation>
    </message>
    <message>
        <source>初期速度(㎝/s)</source>
        <translation>Initial velocity (cm/s)</translation>
    </message>
    <message>
        <source>定常波(加速度)固有周期(s)</source>
        <translation>Steady-state acceleration, period (s)</translation>
    </message>
    <message>
        <source>定常波最大値(cm/s2)：</source>
        <translation>Amplitude (cm/s2):</translation>
    </message>
    <message>
        <source>定常波(変位)固有周期(s)</source>
        <translation>Steady-state displacement, period (s)</translation>
    </message>
    <message>
        <source>定常波最大値(cm)：</source>
        <translation>Amplitude (cm):</translation>
    </message>
    <message>
        <source>地震波</source>
        <translation>Earthquake record</translation>
    </message>
    <message>
        <source>地震波選択</source>
        <translation>Choose wave record</translation>
    </message>
    <message>
        <source>固有周期の表示</source>
        <translation>Natural period</translation>
    </message>
    <message>
        <source>解析開始(&amp;A)</source>
        <translation>Run &amp;analysis</translation>
    </message>
    <message>
        <source>保存先選択(&amp;C)</source>
        <translation>&amp;Choose save destination</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
</context>
<context>
    <name>monosway::PictureWindow</name>
    <message>
        <source> ﾌﾟﾗｽ最大値</source>
        <translation> peak (+)</translation>
    </message>
    <message>
        <source> ﾏｲﾅｽ最大値</source>
        <translation> peak (−)</translation>
    </message>
    <message>
        <source>動画、グラフ表示</source>
        <translation>Animation and graphs</translation>
    </message>
    <message>
        <source>入力加速度</source>
        <translation>Input acceleration</translation>
    </message>
    <message>
        <source>応答加速度</source>
        <translation>Response acceleration</translation>
    </message>
    <message>
        <source>応答速度</source>
        <translation>Response velocity</translation>
    </message>
    <message>
        <source>応答変位</source>
        <translation>Response displacement</translation>
    </message>
    <message>
        <source>ﾌﾟﾗｽ最大値</source>
        <translation>Peak (+)</translation>
    </message>
    <message>
        <source>ﾏｲﾅｽ最大値</source>
        <translation>Peak (−)</translation>
    </message>
    <message>
        <source>現時刻の解析結果の値</source>
        <translation>Current values</translation>
    </message>
    <message>
        <source>時刻(s)：</source>
        <translation>Time (s):</translation>
    </message>
    <message>
        <source>入力加速度(cm/s2)</source>
        <translation>Input acceleration (cm/s2)</translation>
    </message>
    <message>
        <source>応答加速度(cm/s2)</source>
        <translation>Response acceleration (cm/s2)</translation>
    </message>
    <message>
        <source>応答速度(cm/s)</source>
        <translation>Response velocity (cm/s)</translation>
    </message>
    <message>
        <source>応答変位(cm)</source>
        <translation>Response displacement (cm)</translation>
    </message>
    <message>
        <source>建物固有周期(s)：</source>
        <translation>Natural period (s):</translation>
    </message>
    <message>
        <source>建物固有周期(s)</source>
        <translation>Natural period (s)</translation>
    </message>
    <message>
        <source>強制終了(&amp;X)</source>
        <translation>Stop (&amp;X)</translation>
    </message>
</context>
<context>
    <name>sway::gui::MainController</name>
    <message>
        <source>データの保存</source>
        <translation>Save data</translation>
    </message>
    <message>
        <source>保存終了しました。</source>
        <translation>The files are saved.</translation>
    </message>
</context>
</TS>
